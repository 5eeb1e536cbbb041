#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessavilan {

// The keys up to `topKey` that no earlier zone of its map covers play this sample.
struct KeyZone {
    uint8_t topKey = 0;
    uint16_t sample = 0;  // a record of the group's wave parameters
};

using KeySplitMap = std::vector<KeyZone>;

// The image, big-endian: a header that begins with the number of maps, a directory, then the maps in order.
struct SpfFormat {
    static constexpr size_t kHeaderSize = 12;
    static constexpr size_t kDirectoryEntrySize = 8;  // the map's offset, which is not used, and its size
    static constexpr size_t kMapSizeOffset = 4;
    static constexpr size_t kMapHeadSize = 16;
    static constexpr size_t kZoneSize = 4;  // begins with the top key
    static constexpr size_t kSampleOffset = 2;
};

// The key-split maps of a wave group: which sample plays for which key. Wave number w has map w - 1.
// Loaded once, by one thread; after that any thread may read it.
class CSpfFile {
public:
    // False, with nothing changed and nothing reported, for damaged data or when maps are already loaded.
    bool LoadFromMem(std::span<const uint8_t> image);
    bool LoadFromFile(const std::string& path);

    int GetMapCount() const { return static_cast<int>(m_maps.size()); }

    // The sample of the first zone that reaches up to the key, or else of the map's first zone. Nothing when
    // there is no such map or it is empty.
    std::optional<int> Lookup(int map, int key) const;

private:
    std::vector<KeySplitMap> m_maps;
};

}  // namespace tessavilan
