#pragma once

#include <string>

#include "host/song.h"

namespace tessavilan {

// Shows the editor of a started instance until the user closes its window. Meanwhile a thread renders in real
// time, into nowhere, and plays the song again and again. Returns what went wrong, or an empty text.
std::string ShowEditor(CHostedPlugin& plugin, const Song& song);

}  // namespace tessavilan
