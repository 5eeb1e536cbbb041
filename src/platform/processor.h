#pragma once

#include <cstdint>

namespace tessavilan {

inline constexpr unsigned kStandardFeatureFunction = 1;
inline constexpr unsigned kExtendedFeatureFunction = 0x80000001;

// The EDX word of the processor's CPUID function, or 0 when it does not have that function. This layer is
// compiled for the plainest processor, so this may run before anything else. Any thread.
uint32_t ReadProcessorFeatures(unsigned function);

}  // namespace tessavilan
