#pragma once

#include <array>

namespace tessavilan {

inline constexpr int kInterpolationPhaseBits = 7;
inline constexpr int kInterpolationTaps = 4;

// The weights of four successive samples, for a position between the second and the third.
struct alignas(16) InterpolationRow {
    float weights[kInterpolationTaps];
};

using InterpolationTable = std::array<InterpolationRow, 1 << kInterpolationPhaseBits>;

// Close to a cubic B-spline: it softens the top octave a little, and in return leaves very little aliasing.
extern const InterpolationTable kInterpolationTable;

}  // namespace tessavilan
