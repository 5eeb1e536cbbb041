// Both follow the phase of a note's harmonics, and so need its pitch to be right to within half a semitone.
#pragma once

#include "soundset/recording.h"
#include "soundset/sound_font.h"

namespace tessavilan {

// The key at which these harmonics really sound in the note's first second or so; the loud ones count most.
double MeasurePitch(const Recording& recording, Range harmonics);

// The key at which a note is heard whose partials spread, as a section's do when its players are never
// quite together, or a drum's as it rings: by the middle of its `harmonics` from `from` to `to` seconds into
// the note (see MeasureHarmonicSpread).
double MeasureSpread(const Recording& recording, Range harmonics, double from, double to);

// The key at which a drum roll is heard: its `partials` as they run between the strokes.
double MeasureRoll(const Recording& recording, Range partials);

// Takes the vibrato out of a mono note whose loop holds one swing of it. The result stays in phase with the
// note as it was, so that the two can be crossfaded.
void RemoveVibrato(Recording& recording);

}  // namespace tessavilan
