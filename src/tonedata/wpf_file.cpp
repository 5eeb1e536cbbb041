/*
 * Unpacks a big-endian image into host-order records. The size of the whole image is checked
 * before m_records is touched, so a refused load leaves the object as it was.
 */
#include "tonedata/wpf_file.h"

#include "platform/byte_order.h"
#include "tonedata/sound_file.h"

namespace tessavilan {

bool CWpfFile::LoadFromMem(std::span<const uint8_t> image) {
    if (!m_records.empty() || image.size() < WpfFormat::kHeaderSize) {
        return false;
    }
    const size_t count = LoadBig<uint16_t>(image);
    std::span<const uint8_t> rest = image.subspan(WpfFormat::kHeaderSize);
    // The count is at most 65535, so the product cannot overflow. Bytes after the last record are
    // ignored.
    if (rest.size() < count * WpfFormat::kRecordSize) {
        return false;
    }

    m_records.resize(count);
    for (WaveRecord& record : m_records) {
        WpfFormat::ForEachField(record,
                                [&]<class T>(size_t offset, T& field) { field = LoadBig<T>(rest, offset); });
        rest = rest.subspan(WpfFormat::kRecordSize);
    }
    return true;
}

bool CWpfFile::LoadFromFile(const std::string& path) {
    const std::optional<std::vector<uint8_t>> image = ReadSoundFile(path);
    return image && LoadFromMem(*image);
}

}  // namespace tessavilan
