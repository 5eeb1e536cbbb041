#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace tessavilan {

// Numbered resources of one kind, as a generator writes them and cmake/Resources.cmake embeds them: a count,
// then an id and a size for each, then their bytes in that order. All numbers are 32-bit, little-endian.

// The resource's bytes within the pack; empty when there is none of that id. Any thread; allocates nothing.
std::span<const uint8_t> FindInResourcePack(std::span<const uint8_t> pack, int id);

std::vector<uint8_t> BuildResourcePack(const std::map<int, std::vector<uint8_t>>& resources);

}  // namespace tessavilan
