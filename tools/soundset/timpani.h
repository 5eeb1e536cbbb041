// The timpani are alike as tones and as a rhythm set, so that the same music plays on both.
#pragma once

#include "soundset/recipe.h"

namespace tessavilan {

// Strokes sound at their key. Where one preset has both, the rolls lie on the two octaves above them.
inline constexpr Range kTimpaniKeys{36, 59};
inline constexpr int kTimpaniRollOffset = 24;

inline constexpr double kTimpaniHitDecibels = 4;
inline constexpr double kTimpaniRollDecibels = 1;

inline const Recipe kTimpaniHit{
    .instrument = "Timpani", .tunedBy = {1, 1}, .tuning = Recipe::Tuning::Ring, .ring = 4};
inline const Recipe kTimpaniRoll{.instrument = "Timpani",
                                 .tunedBy = {1, 1},
                                 .tuning = Recipe::Tuning::Ring,
                                 .ring = 4,
                                 .steady = true,
                                 .roll = 13,
                                 .rollKeys = kTimpaniKeys};

}  // namespace tessavilan
