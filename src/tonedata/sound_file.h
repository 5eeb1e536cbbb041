// What the loaders of sound data share. Never the audio thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessavilan {

// The whole of a file of tones, rhythm sets, key splits or wave parameters.
std::optional<std::vector<uint8_t>> ReadSoundFile(const std::string& path);

// Tells the user which file is at fault and why, as in "it is too short".
void ReportBadSoundFile(const std::string& path, const std::string& problem);

}  // namespace tessavilan
