#pragma once

#include <array>
#include <cstdint>

#include "dsp/block_clock.h"

namespace tessavilan {

// Stage k runs from levels[k] to levels[k + 1] in times[k] seconds: the attack, two decays that end at the
// sustain level, and the release.
struct EnvelopeShape {
    static constexpr int kAttack = 0;
    static constexpr int kSecondDecay = 2;
    static constexpr int kRelease = 3;
    static constexpr int kStageCount = 4;

    std::array<float, kStageCount> times{};
    std::array<float, kStageCount + 1> levels{};
};

enum class EnvelopeMode {
    Sustaining,  // holds at the sustain level until it is released
    OneShot,     // runs through, and obeys only a forced release
};

// A four-stage envelope that steps once a block. Any thread, under the DSP engine lock.
class CEnvelopeGen {
public:
    // A curved envelope is for amplitude: its value is a level on a roughly logarithmic scale.
    explicit CEnvelopeGen(bool curved = false) : m_curved(curved) {}

    void Start(const EnvelopeShape& shape, EnvelopeMode mode, CBlockClock clock);
    void Release(float seconds, bool force, CBlockClock clock);

    // Returns from the release to the sustain level; false in any other stage.
    bool ResumeFromRelease(float seconds, CBlockClock clock);

    // Continues where the other envelope is.
    void CopySettings(const CEnvelopeGen& other) { *this = other; }

    void Step() {
        if (m_active && !m_holding) {
            Advance();
        }
    }

    // The same as so many steps: one that holds or has ended takes no more.
    void StepBy(uint32_t steps) {
        for (; steps > 0 && m_active && !m_holding; --steps) {
            Advance();
        }
    }

    float GetOutput() const { return m_curved ? GetCurvedOutput() : m_value; }
    bool IsActive() const { return m_active; }
    bool IsReleasing() const { return m_stage == EnvelopeShape::kRelease && !m_holding; }

private:
    void Advance();
    void EnterNextStage();
    void Redirect(int stage, int32_t steps);
    float GetCurvedOutput() const;

    bool m_curved;
    bool m_active = false;
    bool m_holding = false;
    EnvelopeMode m_mode = EnvelopeMode::Sustaining;
    int m_stage = 0;
    int32_t m_counter = 0;  // steps taken in this stage
    float m_value = 0.0f;
    std::array<int32_t, EnvelopeShape::kStageCount> m_steps{};
    std::array<float, EnvelopeShape::kStageCount> m_increments{};
    std::array<float, EnvelopeShape::kStageCount + 1> m_levels{};
};

}  // namespace tessavilan
