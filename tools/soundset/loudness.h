#pragma once

#include "soundset/recording.h"

namespace tessavilan {

// The RMS level of all channels together, weighted as the ear hears it (the K curve of ITU-R BS.1770): that
// of a looped note's first second or so, and of a one-shot's loudest moment.
double MeasureLoudness(const Recording& recording);

// Evens out swells and fades that last longer than `seconds`, and the balance of the channels with them.
void SteadyLevel(Recording& recording, double seconds);

// Cuts a one-shot where it has died away, or after `seconds` if that is sooner, and fades it to silence.
void TrimToSilence(Recording& recording, double seconds);

}  // namespace tessavilan
