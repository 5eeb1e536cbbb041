#pragma once

#include <array>

namespace tessavilan {

inline constexpr int kInterpolationPhaseBits = 7;
inline constexpr int kInterpolationTaps = 4;

// Row after row: the weights of four successive samples, for a position between the second and the third.
using InterpolationTable = std::array<float, kInterpolationTaps << kInterpolationPhaseBits>;

// Close to a cubic B-spline: it softens the top octave a little, and in return leaves very little aliasing.
alignas(16) extern const InterpolationTable kInterpolationTable;

}  // namespace tessavilan
