/*
 * Reads key-split maps from a big-endian image and finds the sample for a key. The maps have no
 * fixed size, so each is found by adding up the sizes in the directory.
 */
#include "tonedata/spf_file.h"

#include "platform/byte_order.h"
#include "tonedata/sound_file.h"

namespace tessavilan {
namespace {

KeySplitMap ParseZones(std::span<const uint8_t> bytes) {
    // Bytes after the last whole zone are ignored.
    KeySplitMap zones(bytes.size() / SpfFormat::kZoneSize);
    for (size_t i = 0; i < zones.size(); ++i) {
        const size_t offset = i * SpfFormat::kZoneSize;
        zones[i] = {bytes[offset], LoadBig<uint16_t>(bytes, offset + SpfFormat::kSampleOffset)};
    }
    return zones;
}

}  // namespace

bool CSpfFile::LoadFromMem(std::span<const uint8_t> image) {
    if (!m_maps.empty() || image.size() < SpfFormat::kHeaderSize) {
        return false;
    }
    const size_t count = LoadBig<uint16_t>(image);
    const std::span<const uint8_t> directory = image.subspan(SpfFormat::kHeaderSize);
    if (directory.size() < count * SpfFormat::kDirectoryEntrySize) {
        return false;
    }

    // Filled aside, so that a bad map further on leaves m_maps empty and a later load possible.
    std::vector<KeySplitMap> maps(count);
    std::span<const uint8_t> rest = directory.subspan(count * SpfFormat::kDirectoryEntrySize);
    for (size_t i = 0; i < count; ++i) {
        const size_t size =
            LoadBig<uint32_t>(directory, i * SpfFormat::kDirectoryEntrySize + SpfFormat::kMapSizeOffset);
        // The size counts the map's own head: 24 bytes hold two zones, and 16 make an empty map.
        if (size < SpfFormat::kMapHeadSize || size > rest.size()) {
            return false;
        }
        maps[i] = ParseZones(rest.first(size).subspan(SpfFormat::kMapHeadSize));
        rest = rest.subspan(size);
    }
    m_maps = std::move(maps);
    return true;
}

bool CSpfFile::LoadFromFile(const std::string& path) {
    const std::optional<std::vector<uint8_t>> image = ReadSoundFile(path);
    return image && LoadFromMem(*image);
}

std::optional<int> CSpfFile::Lookup(int map, int key) const {
    if (map < 0 || map >= GetMapCount() || m_maps[map].empty()) {
        return std::nullopt;
    }
    for (const KeyZone& zone : m_maps[map]) {
        if (zone.topKey >= key) {
            return zone.sample;
        }
    }
    // With top keys 40 and 60, key 50 gets the second zone, while key 61 is beyond both and gets
    // the first.
    return m_maps[map].front().sample;
}

}  // namespace tessavilan
