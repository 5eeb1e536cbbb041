#include "dsp/simd/cpu_features.h"

#include <cpuid.h>

#include "platform/registry.h"

namespace tessavilan {
namespace {

constexpr char kCommonKey[] = "Software\\ZIVRON\\TQCommon";

constexpr unsigned kStandardFunction = 1;
constexpr unsigned kExtendedFunction = 0x80000001;
constexpr uint32_t kSseFeature = 1u << 25;
constexpr uint32_t kExtended3DNowFeature = 1u << 30;

// 0 when the processor does not have the function.
uint32_t ReadFeatures(unsigned function) {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    __get_cpuid(function, &eax, &ebx, &ecx, &edx);
    return edx;
}

}  // namespace

int MakeCpuSimdFlags(uint32_t standardFeatures, uint32_t extendedFeatures, bool preferSse) {
    const bool hasSse = (standardFeatures & kSseFeature) != 0;
    const bool has3DNow = (extendedFeatures & kExtended3DNowFeature) != 0;
    return (hasSse && (preferSse || !has3DNow) ? kCpuUseSse : 0) | (has3DNow ? kCpuHas3DNow : 0);
}

int GetCpuSimdFlags() {
    static const int flags =
        MakeCpuSimdFlags(ReadFeatures(kStandardFunction), ReadFeatures(kExtendedFunction),
                         ReadRegistryDword(kCommonKey, "PreferredSSE", 0) != 0);
    return flags;
}

}  // namespace tessavilan
