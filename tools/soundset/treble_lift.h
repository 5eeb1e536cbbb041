#pragma once

#include "soundset/recording.h"

namespace tessavilan {

// Raises the treble by as much as the voices' interpolation softens it in a wave that plays at its own rate,
// so that the wave is heard as it was recorded: 2 dB at 8 kHz, 7 at 16 kHz, 10 at the top. A `share` below 1
// undoes that much of a softening only: 0 leaves the recording as it is. Any thread.
void LiftTreble(Recording& recording, double share = 1);

}  // namespace tessavilan
