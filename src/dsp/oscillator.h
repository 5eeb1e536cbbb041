#pragma once

#include <cstdint>

#include "dsp/audio_format.h"
#include "dsp/ramp.h"
#include "dsp/slot_params.h"

namespace tessavilan {

// A slot has a pair of oscillators, wave A and wave B, for each of its four waves.
inline constexpr int kSlotOscillatorCount = 8;
inline constexpr int kOscillatorCount = kSlotCount * kSlotOscillatorCount;

// Read positions and steps are samples with this many bits of fraction; the pre-loop count has fewer.
inline constexpr int kStepFractionBits = 15;
inline constexpr int kPreLoopFractionBits = 12;

// The playing state of one wave. Its slot sets steps and targets once a block; the renderer plays the block
// and leaves every value at its target. Audio thread, under the DSP engine lock.
struct COscillator {
    // From the amplitude to the four lanes of the mix.
    MixFrame gains;
    MixFrame gainTargets;
    Ramp amplitude;

    // A state-variable filter.
    Ramp frequency;
    Ramp damping;
    float band = 0.0f;
    float low = 0.0f;
    FilterType filterType = FilterType::Off;

    int64_t preLoopCount = 0;   // still to play before the loop starts
    uint32_t readPosition = 0;  // in the reader's ring
    uint32_t step = 0;          // a frame, before the loop
    uint32_t loopStep = 0;      // a frame, in the loop

    uint32_t oneShotLength = 0;  // samples after which the wave stops; 0: never
    uint32_t playedCount = 0;
    bool ending = false;  // stops once the amplitude is 0
    uint8_t part = 0;

    bool HasPlayedOut() const { return oneShotLength != 0 && playedCount > oneShotLength; }

    void FinishRamps() {
        gains = gainTargets;
        amplitude.Finish();
        frequency.Finish();
        damping.Finish();
    }
};

}  // namespace tessavilan
