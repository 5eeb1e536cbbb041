// CVoice: the two LFOs of a partial, and the modulation wheel.

#include <algorithm>

#include "dsp/dsp_engine.h"
#include "engine/synth_engine.h"
#include "engine/voice.h"
#include "engine/voice_curves.h"

namespace tessavilan {
namespace {

// The part's vibrato settings act on the first LFO, its random modulation settings on the second.
constexpr int kVibratoLfo = 0;

// A note length stays in time with the tempo, whatever the part's offset.
int OffsetRate(int value, int offset) {
    return value >= kFirstNoteLength ? std::min(value, kLastNoteLength)
                                     : std::clamp(value + offset, 0, kMaxValue);
}

}  // namespace

void CVoice::SetupPartialLfos(int i) {
    const CPatchPartial& partial = Partial(i);
    for (int j = 0; j < kLayerLfoCount; ++j) {
        SlotLfoParams& lfo = Layer(i).lfos[j];
        lfo.settings.shape = static_cast<LfoShape>(partial.GetLfoWaveform(j));
        lfo.settings.offsetMode = partial.GetLfoOffset(j);
        lfo.settings.fadeMode = static_cast<LfoFadeMode>(partial.GetLfoFadeMode(j));
        lfo.settings.fade = GetScaledTime(partial.GetLfoFadeTime(j), m_shiftedKey, 0);
        lfo.settings.clock = partial.GetLfoKeySync(j) != 0 ? nullptr : &m_part->GetLfoClock(i, j);
        lfo.cutoffDepth = GetLfoFilterDepth(partial.GetLfoFilterDepth(j) - kCentre);
    }
    SlotLfoParams& vibrato = Layer(i).lfos[kVibratoLfo];
    vibrato.ampDepth = GetLfoDepthTable(partial.GetLfoAmpDepth(kVibratoLfo) - kCentre);
    vibrato.panDepth = GetLfoDepthTable(partial.GetLfoPanDepth(kVibratoLfo) - kCentre) * INT16_MAX;
    UpdatePartialLfos(i);
}

void CVoice::UpdatePartialLfos(int i) {
    for (int j = 0; j < kLayerLfoCount; ++j) {
        UpdatePartialLfo(i, j);
    }
}

void CVoice::UpdatePartialLfo(int i, int j) {
    constexpr float kFullDetune = 256.0f;

    const CPatchPartial& partial = Partial(i);
    const CPartParam& settings = Settings();
    const bool isVibrato = j == kVibratoLfo;
    SlotLfoParams& lfo = Layer(i).lfos[j];

    const int delayOffset = isVibrato ? settings.GetVibratoDelay() : 0;
    const int delay = MoveTowardsLimit(partial.GetLfoDelayTime(j), delayOffset, kMaxValue);
    lfo.settings.delay = GetScaledTime(delay, m_shiftedKey, partial.GetLfoDelayKeyfollow(j) - kCentre);

    const int rate =
        OffsetRate(partial.GetLfoRate(j), isVibrato ? settings.GetVibratoRate() : settings.GetRandModRate());
    const float detune = static_cast<float>(partial.GetLfoRateDetune(j)) * m_lfoPhase[j] / kFullDetune;
    lfo.settings.period = GetLfoRate(rate, m_engine->GetSystem().GetTempo()) * (1.0f - detune);
    m_part->SetLfoClockRate(i, j, lfo.settings.period);

    const int depthOffset = isVibrato ? settings.GetVibratoDepth() : settings.GetRandModDepth();
    lfo.pitchDepth = GetLfoPitchDepth(partial.GetLfoPitchDepth(j) - kCentre + depthOffset);

    // The wheel's vibrato does not wait for the LFO's delay.
    if (isVibrato && settings.GetModFadeSwitch() == 0) {
        const int wheel = m_part->GetChannelState().controllers[kCcModulation];
        lfo.unfadedPitchDepth = settings.ModDepth().cents * ToUnit(wheel);
    }
}

// In a tone with the modulation fade, the wheel fades from partials 0 and 1 to partials 2 and 3. Controller 2
// is the time that this takes once the wheel has passed its middle; at 0 the fade follows the wheel itself.
void CVoice::FollowModulationFade() {
    constexpr float kSecondsPerStep = 0.01f;

    if (!m_params->crossfade) {
        return;
    }
    const CChannelState& state = m_part->GetChannelState();
    const int wheel = state.controllers[kCcModulation];
    const int time = state.controllers[kCcBreath];
    CFadeRamp& ramp = m_dspSlot->GetFadeRamp();
    if (time == 0) {
        ramp.SetLevel(wheel);
        return;
    }
    const bool up = wheel >= kCentre;
    ramp.SetTime(static_cast<float>(time) * kSecondsPerStep);
    if (IsWaitingToStart()) {
        ramp.SetLevel(up ? kMaxValue : 0);
    } else {
        ramp.Start(up ? FadeDirection::Rising : FadeDirection::Falling);
    }
}

}  // namespace tessavilan
