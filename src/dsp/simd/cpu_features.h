#pragma once

#include <cstdint>

namespace tessavilan {

// Bits of the processor feature word.
inline constexpr int kCpuUseSse = 2;
inline constexpr int kCpuHas3DNow = 4;

// The two forms in which every audio-rate kernel exists.
enum class SimdForm { Sse, ThreeDNow };

// The feature word of this processor, worked out at the first call. Any thread.
int GetCpuSimdFlags();

// The feature word for the EDX results of CPUID functions 1 and 0x80000001. With both instruction sets
// present SSE is used only when it is preferred.
int MakeCpuSimdFlags(uint32_t standardFeatures, uint32_t extendedFeatures, bool preferSse);

constexpr SimdForm SelectSimdForm(int cpuFlags) {
    return (cpuFlags & kCpuUseSse) != 0 ? SimdForm::Sse : SimdForm::ThreeDNow;
}

}  // namespace tessavilan
