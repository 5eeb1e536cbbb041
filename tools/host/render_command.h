#pragma once

#include <string>

#include "host/song.h"

namespace tessavilan {

// Plays the song through a started instance into a WAV file of 32-bit floats, one channel for each of its
// first `outputCount` outputs. Returns what went wrong, or an empty text.
std::string RenderToFile(CHostedPlugin& plugin, const Song& song, const std::string& path, int outputCount);

}  // namespace tessavilan
