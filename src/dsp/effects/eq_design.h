#pragma once

#include "dsp/effects/first_order.h"

// The three bands of a part's equaliser. Gains are in dB, and a cut is the exact inverse of the same boost.

namespace tessavilan {

// A band-pass of two integrators, whose output s1 is added to its input x. For each frame, from the old s1
// and s2:
//
//     s1 = input (x[n] + x[n-1]) + coupling s2 + keep s1
//     s2 = s2 + feedback s1
//
// Unlike a direct form it keeps its precision at low centres. As it is made, it adds nothing.
struct PeakBand {
    float input = 0;
    float coupling = 0;
    float keep = 0;
    float feedback = 0;
};

FirstOrder DesignLowShelf(int gain, int sampleRate);
FirstOrder DesignHighShelf(int gain, int sampleRate);
PeakBand DesignPeakBand(int gain, double frequency, double q, int sampleRate);

}  // namespace tessavilan
