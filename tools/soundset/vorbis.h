#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tessavilan {

// The samples of a mono Ogg Vorbis stream; none when it is anything else or has gaps. Any thread.
std::vector<float> DecodeVorbis(std::span<const uint8_t> stream);

}  // namespace tessavilan
