#pragma once

#include <cstdint>

#include "dsp/block_clock.h"
#include "dsp/lfo_clock.h"

namespace tessavilan {

// Every shape stays within -0.5..0.5.
enum class LfoShape {
    Sine,
    Triangle,
    SawUp,
    SawDown,
    Square,
    SmoothRandom,
    OneShotRise,
    OneShotFall,
    Trapezoid,
    SampleAndHold,
    Noise,
};

// What follows the delay, and when the delay begins.
enum class LfoFadeMode { InFromNoteOn, OutFromNoteOn, InFromNoteOff, OutFromNoteOff };

struct LfoSettings {
    LfoShape shape = LfoShape::Sine;
    float period = 1.0f;         // seconds per cycle
    int32_t offsetMode = 2;      // 0..4 add -0.5, -0.25, 0, 0.25, 0.5 to the shape
    CLfoClock* clock = nullptr;  // null: every note starts at phase 0
    LfoFadeMode fadeMode = LfoFadeMode::InFromNoteOn;
    float delay = 0.0f;  // seconds
    float fade = 0.0f;   // seconds
};

// A low-frequency oscillator that steps once a block. It reads its settings at every step, so a change
// reaches a sounding note. Any thread, under the DSP engine lock.
class CLfoGen {
public:
    void SetClock(CBlockClock clock) {
        m_clock = clock;
        m_phaseStep = clock.GetPhaseStep(m_period);
    }

    // Starts a note. The settings must outlive it.
    void Bind(const LfoSettings& settings);

    // Continues where the other LFO is, with its settings copied into `settings`.
    void CopySettings(LfoSettings& settings, const CLfoGen& other);

    void OnRelease();
    void Step();

    // The part of a step that keeps time. It is all that a layer needs while nobody hears it.
    void Advance() {
        m_phase += m_phaseStep;
        m_wrapped = m_phase < m_phaseStep;
        m_firstCycle = m_firstCycle && !m_wrapped;
        if (m_counting) {
            CountDelayAndFade();
        }
    }

    // So many advances at once, exact in 32-bit wrap-around. Only while no delay or fade is being counted.
    void AdvanceBy(uint32_t steps) {
        if (steps == 0) {
            return;
        }
        const uint64_t end = uint64_t{m_phase} + uint64_t{m_phaseStep} * steps;
        m_phase = static_cast<uint32_t>(end);
        m_wrapped = m_phase < m_phaseStep;
        m_firstCycle = m_firstCycle && end <= UINT32_MAX;
    }

    // A delay or a fade is under way, which an advance has to count.
    bool IsCounting() const { return m_counting; }

    // The shape plus the offset, and the same after the delay and the fade.
    float GetValue() const { return m_value; }
    float GetOutput() const { return m_output; }

    // Seven steps of a 16-bit linear feedback shift register.
    static uint16_t NextRandom(uint16_t seed);

private:
    void DrawIfDue();
    void FollowPeriod();
    void CountDelayAndFade();
    float GetShapeValue() const;
    int GetIntegerShape(int position) const;
    float GetFadeGain() const;

    const LfoSettings* m_settings = nullptr;
    CBlockClock m_clock;
    float m_period = 0.0f;  // the one that the step was worked out for
    uint32_t m_phaseStep = 0;
    uint32_t m_phase = 0;    // 2^32 is one cycle
    bool m_wrapped = false;  // by the last advance
    bool m_firstCycle = true;
    bool m_counting = false;
    uint32_t m_counter = 0;  // the lower half of its range is the delay, the upper half the fade
    uint16_t m_random = 0;
    uint16_t m_previousRandom = 0;
    float m_value = 0.0f;
    float m_output = 0.0f;
};

}  // namespace tessavilan
