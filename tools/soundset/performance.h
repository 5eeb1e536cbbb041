// Ways of playing that the source has no recording of, spliced together from those that it has. The chance
// in them is seeded by the pitch, so they come out the same each time.
#pragma once

#include "soundset/recording.h"

namespace tessavilan {

// A stereo section in unison on the first player's pitch. The players are looped and mono.
Recording PlayInUnison(std::span<const Recording> players);

// An endless roll of a one-shot stroke.
Recording PlayRoll(const Recording& stroke, double strokesPerSecond);

// Lays the start of a short stroke over that of a held note, which then speaks at once.
void AddBite(Recording& note, const Recording& stroke);

}  // namespace tessavilan
