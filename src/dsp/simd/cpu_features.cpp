/*
 * Combines the two CPUID feature words and a registry preference into the flag word from which
 * SelectSimdForm picks the kernels, once only, so that a later change of the preference goes
 * unnoticed.
 */
#include "dsp/simd/cpu_features.h"

#include "platform/processor.h"
#include "platform/registry.h"

namespace tessavilan {
namespace {

constexpr char kCommonKey[] = "Software\\ZIVRON\\TQCommon";

constexpr uint32_t kSseFeature = 1u << 25;
constexpr uint32_t kExtended3DNowFeature = 1u << 30;

}  // namespace

int MakeCpuSimdFlags(uint32_t standardFeatures, uint32_t extendedFeatures, bool preferSse) {
    const bool hasSse = (standardFeatures & kSseFeature) != 0;
    const bool has3DNow = (extendedFeatures & kExtended3DNowFeature) != 0;
    // With both instruction sets the result is 4, or 6 when SSE is preferred; SSE alone gives 2
    // whatever the preference.
    return (hasSse && (preferSse || !has3DNow) ? kCpuUseSse : 0) | (has3DNow ? kCpuHas3DNow : 0);
}

int GetCpuSimdFlags() {
    static const int flags = MakeCpuSimdFlags(ReadProcessorFeatures(kStandardFeatureFunction),
                                              ReadProcessorFeatures(kExtendedFeatureFunction),
                                              ReadRegistryDword(kCommonKey, "PreferredSSE", 0) != 0);
    return flags;
}

}  // namespace tessavilan
