#pragma once

#include <optional>
#include <string>

#include "host/song.h"

namespace tessavilan {

// The channel messages of a standard MIDI file of format 0 or 1. Nothing, and the reason in `error`, for a
// file that is missing or damaged.
std::optional<Song> ReadMidiFile(const std::string& path, std::string& error);

}  // namespace tessavilan
