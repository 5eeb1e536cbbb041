/*
 * Builds packs and finds resources in them. An entry holds a size but no offset, so the search
 * adds up the sizes of the entries it passes; this works because the builder writes directory and
 * bytes in two passes over the same map, in the same order.
 */
#include "platform/resource_pack.h"

#include "platform/byte_order.h"

namespace tessavilan {
namespace {

constexpr size_t kWord = sizeof(uint32_t);
constexpr size_t kEntrySize = 2 * kWord;

}  // namespace

std::span<const uint8_t> FindInResourcePack(std::span<const uint8_t> pack, int id) {
    // With two entries the directory ends at 4 + 2 * 8 = 20, where the first resource starts; if
    // that has 5 bytes, the second starts at 25.
    const size_t directoryEnd = kWord + LoadLittle<uint32_t>(pack) * kEntrySize;
    size_t offset = directoryEnd;
    for (size_t entry = kWord; entry < directoryEnd; entry += kEntrySize) {
        const size_t size = LoadLittle<uint32_t>(pack, entry + kWord);
        if (LoadLittle<int32_t>(pack, entry) == id) {
            return pack.subspan(offset, size);
        }
        offset += size;
    }
    return {};
}

std::vector<uint8_t> BuildResourcePack(const std::map<int, std::vector<uint8_t>>& resources) {
    std::vector<uint8_t> pack;
    AppendLittle<uint32_t>(pack, static_cast<uint32_t>(resources.size()));
    for (const auto& [id, bytes] : resources) {
        AppendLittle<int32_t>(pack, id);
        AppendLittle<uint32_t>(pack, static_cast<uint32_t>(bytes.size()));
    }
    for (const auto& [id, bytes] : resources) {
        pack.insert(pack.end(), bytes.begin(), bytes.end());
    }
    return pack;
}

}  // namespace tessavilan
