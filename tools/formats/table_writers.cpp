#include "formats/table_writers.h"

#include "platform/byte_order.h"

namespace tessavilan {

std::vector<uint8_t> BuildKeySplitImage(std::span<const KeySplitMap> maps) {
    std::vector<uint8_t> image(SpfFormat::kHeaderSize + maps.size() * SpfFormat::kDirectoryEntrySize);
    StoreBig<uint16_t>(image, 0, static_cast<uint16_t>(maps.size()));

    size_t entry = SpfFormat::kHeaderSize;
    for (const KeySplitMap& map : maps) {
        const size_t start = image.size();
        const size_t size = SpfFormat::kMapHeadSize + map.size() * SpfFormat::kZoneSize;
        image.resize(start + size);
        StoreBig<uint32_t>(image, entry, static_cast<uint32_t>(start));
        StoreBig<uint32_t>(image, entry + SpfFormat::kMapSizeOffset, static_cast<uint32_t>(size));
        entry += SpfFormat::kDirectoryEntrySize;

        size_t offset = start + SpfFormat::kMapHeadSize;
        for (const KeyZone& zone : map) {
            image[offset] = zone.topKey;
            StoreBig<uint16_t>(image, offset + SpfFormat::kSampleOffset, zone.sample);
            offset += SpfFormat::kZoneSize;
        }
    }
    return image;
}

std::vector<uint8_t> BuildWaveParamImage(std::span<const WaveRecord> records) {
    std::vector<uint8_t> image(WpfFormat::kHeaderSize + records.size() * WpfFormat::kRecordSize);
    StoreBig<uint16_t>(image, 0, static_cast<uint16_t>(records.size()));

    size_t start = WpfFormat::kHeaderSize;
    for (const WaveRecord& record : records) {
        WpfFormat::ForEachField(
            record, [&]<class T>(size_t offset, T field) { StoreBig<T>(image, start + offset, field); });
        start += WpfFormat::kRecordSize;
    }
    return image;
}

}  // namespace tessavilan
