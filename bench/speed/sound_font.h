#pragma once

#include <cstdint>
#include <vector>

namespace tessavilan {

// The workload's wave and programs as a SoundFont 2 file.
std::vector<uint8_t> BuildSoundFont();

}  // namespace tessavilan
