#pragma once

#include "dsp/audio_format.h"

namespace tessavilan {

// A value that moves linearly to its target across exactly one block. The block's first frame sees
// `current`; a kernel adds Step() after each frame and calls Finish() after the last.
struct Ramp {
    float current = 0.0f;
    float target = 0.0f;

    constexpr float Step() const { return (target - current) / kBlockFrames; }
    constexpr bool IsMoving() const { return target != current; }

    // Lands on the target exactly, whatever rounding the steps have gathered.
    constexpr void Finish() { current = target; }
    constexpr void Jump(float value) { current = target = value; }
};

}  // namespace tessavilan
