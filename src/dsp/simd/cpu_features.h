#pragma once

#include <cstdint>

namespace tessavilan {

// What a processor is told when the instrument cannot run on it.
inline constexpr char kUnsupportedCpuMessage[] = "Not Support CPU. {51CC6594-39D4-4015-B46C-AC1FB5191DE7}";

// Whether the processor, given the EDX result of CPUID function 1, runs the code outside the kernels, which
// is compiled for SSE2 on every target.
constexpr bool RunsTheBuild(uint32_t standardFeatures) {
    constexpr uint32_t kSse2Feature = 1u << 26;
    return (standardFeatures & kSse2Feature) != 0;
}

// Tells the user, and answers false, when the processor does not run the build. The library's static
// initialisers need nothing beyond the plainest processor, so that this may be its first call. Any thread.
bool CheckProcessorRunsTheBuild();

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
