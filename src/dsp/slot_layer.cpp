/*
 * Runs the envelopes, LFOs and glide of one layer of a note and turns their present values into
 * pitch, cutoff, amplitude and pan. Start binds the parameters and takes the first step, Step
 * moves on by one, and the getters read what was last reached. A layer that is off may merely
 * count the steps it owes; CatchUp settles them before a clock change, a release, a resume or a
 * takeover by another layer. The getters do not settle them.
 */
#include "dsp/slot_layer.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tessavilan {
namespace {

// An LFO swings by half either way; pitch and cutoff depths are the full swing to one side.
constexpr float kLfoToDepth = 2.0f;

// Toward zero, and far enough inside the range of an int for a few results to be added.
int Truncate(float value) {
    // The limit is 16777216, so even a hundred such results add up within a 32-bit int. Converting
    // a float beyond the range of int would be undefined.
    constexpr float kLimit = 1 << 24;
    return static_cast<int>(std::max(-kLimit, std::min(kLimit, value)));
}

}  // namespace

int AddToPan(int pan, int offset) {
    // Saturates instead of wrapping: 32000 + 1000 gives 32767.
    return std::clamp<int>(pan + offset, std::numeric_limits<int16_t>::min(),
                           std::numeric_limits<int16_t>::max());
}

void CSlotLayer::SetClock(CBlockClock clock) {
    // The owed steps were counted under the old clock, so they are taken before the LFOs get the
    // new one.
    CatchUp();
    m_clock = clock;
    for (CLfoGen& lfo : m_lfos) {
        lfo.SetClock(clock);
    }
}

void CSlotLayer::Start(SlotLayerParams& params, bool rhythm, CSlotLayer* predecessor) {
    // Its envelopes and LFOs are read below and must be up to date by then. This layer's own debt
    // belongs to its previous note and is dropped.
    if (predecessor) {
        predecessor->CatchUp();
    }
    m_owedSteps = 0;
    m_params = &params;
    m_on = params.on;
    m_rhythm = rhythm;

    if (predecessor) {
        m_pitchEnvelope.CopySettings(predecessor->m_pitchEnvelope);
        m_filterEnvelope.CopySettings(predecessor->m_filterEnvelope);
        m_ampEnvelope.CopySettings(predecessor->m_ampEnvelope);
    } else {
        const EnvelopeMode mode = params.sustain ? EnvelopeMode::Sustaining : EnvelopeMode::OneShot;
        // This writes to the caller's parameters, not to a copy: the first and last amplitude
        // levels become zero whatever was set.
        params.ampEnvelope.levels.front() = 0.0f;
        params.ampEnvelope.levels.back() = 0.0f;
        m_pitchEnvelope.Start(params.pitchEnvelope, mode, m_clock);
        m_filterEnvelope.Start(params.filterEnvelope, mode, m_clock);
        m_ampEnvelope.Start(params.ampEnvelope, mode, m_clock);
    }

    if (!rhythm) {
        // Unlike the envelopes, the glide starts afresh from the new parameters even when there is
        // a predecessor.
        m_glide.Start(params.glideStart, params.glideEnd, params.glideTime, m_clock);
        for (int lfo = 0; lfo < kLayerLfoCount; ++lfo) {
            if (predecessor) {
                m_lfos[lfo].CopySettings(params.lfos[lfo].settings, predecessor->m_lfos[lfo]);
            } else {
                m_lfos[lfo].Bind(params.lfos[lfo].settings);
            }
        }
    }
    // Has to come before Step, which reads the flag to decide whether a layer that is off may
    // defer its work.
    NoteLfoCounting();
    Step();
}

void CSlotLayer::Release(bool damped) {
    // The owed steps precede the release, so they must be taken while the envelopes are still in
    // their old stage.
    CatchUp();
    constexpr int kStage = EnvelopeShape::kRelease;
    m_pitchEnvelope.Release(m_params->pitchEnvelope.times[kStage], damped, m_clock);
    m_filterEnvelope.Release(m_params->filterEnvelope.times[kStage], damped, m_clock);
    m_ampEnvelope.Release(m_params->ampEnvelope.times[kStage], damped, m_clock);
    if (!m_rhythm) {
        for (CLfoGen& lfo : m_lfos) {
            lfo.OnRelease();
        }
        NoteLfoCounting();
    }
}

void CSlotLayer::Resume() {
    CatchUp();
    constexpr int kStage = EnvelopeShape::kSecondDecay;
    m_pitchEnvelope.ResumeFromRelease(m_params->pitchEnvelope.times[kStage], m_clock);
    m_filterEnvelope.ResumeFromRelease(m_params->filterEnvelope.times[kStage], m_clock);
    m_ampEnvelope.ResumeFromRelease(m_params->ampEnvelope.times[kStage], m_clock);
}

// Needs no CatchUp, because the glide is never owed: Step moves it even while the rest is
// deferred.
void CSlotLayer::RestartGlide() {
    m_glide.Start(m_params->glideStart, m_params->glideEnd, m_params->glideTime, m_clock);
    m_glide.Step();
}

// A layer that is off keeps time too: the note that takes this one over may have it on. Nobody hears it, so
// its envelopes and LFOs owe their steps and take them all when they are next read; an LFO that counts a
// delay or a fade reads the settings, which may change meanwhile, and so keeps step.
void CSlotLayer::Step() {
    if (!m_on && !m_lfoCounting) {
        ++m_owedSteps;
        if (!m_rhythm) {
            m_glide.Step();
        }
        return;
    }
    CatchUp();
    m_pitchEnvelope.Step();
    m_filterEnvelope.Step();
    m_ampEnvelope.Step();
    if (m_rhythm) {
        return;
    }
    for (CLfoGen& lfo : m_lfos) {
        if (m_on) {
            lfo.Step();
        } else {
            lfo.Advance();
        }
    }
    // Once no LFO is counting any more, the flag drops and the next Step begins to defer. A layer
    // that is on steps in full regardless of the flag.
    if (!m_on) {
        NoteLfoCounting();
    }
    m_glide.Step();
}

void CSlotLayer::NoteLfoCounting() {
    m_lfoCounting = !m_rhythm && std::ranges::any_of(m_lfos, &CLfoGen::IsCounting);
}

void CSlotLayer::CatchUp() {
    // The debt is cleared as it is read, so a second call finds nothing to do.
    const uint32_t steps = std::exchange(m_owedSteps, 0);
    if (steps == 0) {
        return;
    }
    m_pitchEnvelope.StepBy(steps);
    m_filterEnvelope.StepBy(steps);
    m_ampEnvelope.StepBy(steps);
    if (!m_rhythm) {
        for (CLfoGen& lfo : m_lfos) {
            lfo.AdvanceBy(steps);
        }
    }
}

float CSlotLayer::GetPitch() const {
    const float pitch = m_pitchEnvelope.GetOutput() * m_params->pitchEnvelopeDepth + m_params->pitchOffset;
    if (m_rhythm) {
        return pitch;
    }
    float vibrato = 0.0f;
    for (int lfo = 0; lfo < kLayerLfoCount; ++lfo) {
        // An LFO at its peak of 0.5 with a pitchDepth of 10 adds 5 here, which kLfoToDepth then
        // doubles to the full 10.
        vibrato += m_lfos[lfo].GetOutput() * m_params->lfos[lfo].pitchDepth;
        vibrato += m_lfos[lfo].GetValue() * m_params->lfos[lfo].unfadedPitchDepth;
    }
    return pitch + kLfoToDepth * vibrato + m_glide.GetValue();
}

int CSlotLayer::GetCutoff() const {
    float sweep = 0.0f;
    // For a rhythm layer the condition fails at once and the sweep stays 0.
    for (int lfo = 0; lfo < kLayerLfoCount && !m_rhythm; ++lfo) {
        sweep += m_lfos[lfo].GetOutput() * m_params->lfos[lfo].cutoffDepth;
    }
    return Truncate(m_params->cutoff + kLfoToDepth * sweep);
}

int CSlotLayer::GetCutoffEnvelope() const {
    return Truncate(m_filterEnvelope.GetOutput() * m_params->filterEnvelopeDepth);
}

// Tremolo only ever lowers the level.
float CSlotLayer::GetAmplitude() const {
    float amplitude = m_ampEnvelope.GetOutput() * m_params->ampGain;
    for (int lfo = 0; lfo < kLayerLfoCount && !m_rhythm; ++lfo) {
        // With a depth of 0.4, an output of -0.5 gives a factor of 0.8, while +0.5 would give 1.2
        // and is held at 1. The factors of several LFOs multiply.
        amplitude *= std::min(1.0f, 1.0f + m_lfos[lfo].GetOutput() * m_params->lfos[lfo].ampDepth);
    }
    return amplitude;
}

int CSlotLayer::GetPan() const {
    int pan = m_params->pan;
    for (int lfo = 0; lfo < kLayerLfoCount && !m_rhythm; ++lfo) {
        // The limit applies after each LFO, so their order can matter: 32000 + 1000 - 1000 ends at
        // 31767.
        pan = AddToPan(pan, Truncate(m_lfos[lfo].GetOutput() * m_params->lfos[lfo].panDepth));
    }
    return pan;
}

}  // namespace tessavilan
