#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tessavilan {

// A sound set with a hole in it is of no use, so every fault ends the program. Any thread: no destructor runs
// under the others' feet.
[[noreturn]] inline void FailSoundSet(const std::string& why) {
    std::fflush(stdout);
    std::fprintf(stderr, "tessavilan-soundset: %s\n", why.c_str());
    std::_Exit(EXIT_FAILURE);
}

}  // namespace tessavilan
