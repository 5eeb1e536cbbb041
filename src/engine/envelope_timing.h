#pragma once

#include <algorithm>
#include <array>

#include "dsp/envelope_gen.h"
#include "engine/voice_curves.h"

namespace tessavilan {

// What a note and its part do to the times of an envelope. For a rhythm key only the velocity counts.
struct EnvelopeTiming {
    int velocity = 0;
    float keyRatio = 1.0f;
    std::array<int, EnvelopeShape::kStageCount> offsets{};  // added to the time values

    // Above 0 soft notes get a slower attack, below 0 loud notes.
    int velAttackSens = 0;

    // Fills in the times of a shape from `timeValueOf(stage)` and two velocity sensitivities as stored.
    template <typename TimeValueOf>
    void SetTimes(EnvelopeShape& shape, TimeValueOf timeValueOf, int attackSens, int releaseSens) const {
        for (int stage = 0; stage < EnvelopeShape::kStageCount; ++stage) {
            int value = std::clamp(timeValueOf(stage) + offsets[stage], 0, kMaxValue);
            int sensitivity = 0;
            if (stage == EnvelopeShape::kAttack) {
                const int ofVelocity = velocity * std::abs(velAttackSens) / (kMaxValue + 1);
                value += velAttackSens >= 0 ? velAttackSens - ofVelocity : ofVelocity;
                sensitivity = attackSens - kCentre;
            } else if (stage == EnvelopeShape::kRelease) {
                sensitivity = releaseSens - kCentre;
            }
            shape.times[stage] = GetEnvTime(value, velocity, sensitivity, keyRatio);
        }
    }
};

}  // namespace tessavilan
