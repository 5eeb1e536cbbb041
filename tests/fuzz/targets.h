#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "fuzz/fuzz_rig.h"

namespace tessavilan {

// What one fuzz target does with an input. Each target program is built with the name of its entry.
struct FuzzTarget {
    std::string_view name;
    CFuzzMachine::Layout layout;
    void (*run)(CFuzzMachine& machine, std::span<const uint8_t> input);
    // Another instance stays open throughout, so that the sound data is not loaded for each input. Only for
    // targets whose input does not reach the files that the first instance reads.
    bool keepsInstance = false;
};

std::span<const FuzzTarget> GetFuzzTargets();

// The file name of the recorded example that the audition target writes.
std::string_view GetAuditionFileName();

}  // namespace tessavilan
