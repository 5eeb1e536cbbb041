// CVoice: the level, its envelope and the effect sends. Levels are squared on their way to a gain.

#include "engine/envelope_timing.h"
#include "engine/play_zone.h"
#include "engine/synth_engine.h"
#include "engine/voice.h"

namespace tessavilan {
namespace {

float Squared(float x) {
    return x * x;
}

// Of a partial or a rhythm key. The envelope begins and ends at 0.
template <typename Fields>
void SetAmpEnvelope(SlotLayerParams& layer, const Fields& fields, const EnvelopeTiming& timing) {
    for (int point = 1; point < EnvelopeShape::kStageCount; ++point) {
        layer.ampEnvelope.levels[point] = GetEnvTimeFixed(fields.GetAmpEnvLevel(point - 1));
    }
    timing.SetTimes(
        layer.ampEnvelope, [&](int stage) { return fields.GetAmpEnvTime(stage); },
        fields.GetAmpEnvTime1VelocitySens(), fields.GetAmpEnvTime4VelocitySens());

    // The whole level goes into the amplitude gain, which the sends come after; this one they do not.
    layer.level = 1.0f;
}

template <typename Fields>
float VelocityGain(const Fields& fields, int velocity, const CPartParam& settings) {
    const int sensitivity =
        ApplyPartSensitivity(fields.GetLevelVelocitySens() - kCentre, settings.GetVelDynamicsSens());
    return Squared(SensitivityToGain(velocity, sensitivity, fields.GetLevelVelocityCurve()));
}

// Makes a partial louder or softer with the distance of the key from a point on the keyboard.
float BiasGain(const CPatchPartial& partial, int key) {
    constexpr int kAboveOnly = 1;
    constexpr int kBelowOnlyInverted = 3;
    constexpr float kUnitySlope = 100.0f * kKeysPerOctave;  // 100 percent an octave

    const int distance = key - partial.GetBiasPoint();
    int keys = std::abs(distance);
    if (partial.GetBiasDirection() == kAboveOnly) {
        keys = std::max(distance, 0);
    } else if (partial.GetBiasDirection() == kBelowOnlyInverted) {
        keys = std::min(distance, 0);
    }
    const int percent = (partial.GetBiasLevel() - kCentre) * kKeyFollowStep;
    return std::clamp(1.0f + static_cast<float>(keys * percent) / kUnitySlope, 0.0f, 2.0f);
}

float PartLevel(const CPart& part) {
    return ToUnit(part.GetParam().GetVolume()) * ToUnit(part.GetChannelState().controllers[kCcExpression]);
}

}  // namespace

void CVoice::SetupPartialAmp(int i) {
    SetAmpEnvelope(Layer(i), Partial(i), GetPartialTiming(Partial(i).GetAmpEnvTimeKeyfollow()));
    SetPartialLevelVelocity(i);
}

void CVoice::SetPartialLevelVelocity(int i) {
    m_velLevel[i] = VelocityGain(Partial(i), m_velocity, Settings());
    UpdatePartialLevel(i);
}

void CVoice::SetupRhythmAmp() {
    SetAmpEnvelope(Layer(0), RhythmKey(), {.velocity = m_velocity});
    m_velLevel[0] = VelocityGain(RhythmKey(), m_velocity, Settings());
    UpdateRhythmLevel();
}

void CVoice::UpdatePartialLevel(int i) {
    const CPartParam& settings = Settings();
    const CPatchPartialRange& range = Tone().partialRange;
    const float level = ToUnit(Tone().common.GetLevel()) * ToUnit(Partial(i).GetLevel()) * PartLevel(*m_part);
    const float fades = KeyZoneOf(range, i).GetFadeGain(m_shiftedKey) *
                        VelocityZoneOf(range, i, settings.GetVelSwitchSens()).GetFadeGain(m_velocity);

    SlotLayerParams& layer = Layer(i);
    layer.ampGain = Squared(level) * fades * BiasGain(Partial(i), m_shiftedKey) * m_velLevel[i];
    layer.reverbSend = ToUnit(settings.GetReverbSend());
    layer.chorusSend = ToUnit(settings.GetChorusSend());
}

void CVoice::UpdateRhythmLevel() {
    const CPartParam& settings = Settings();
    const CRhythmKey& key = RhythmKey();
    const float keyGain = static_cast<float>(settings.GetKeyLevel(m_note)) / kCentre;

    SlotLayerParams& layer = Layer(0);
    layer.ampGain = Squared(ToUnit(key.GetLevel()) * PartLevel(*m_part)) * keyGain * m_velLevel[0];
    layer.reverbSend = GetCurveValue(key.GetReverbSend()) * ToUnit(settings.GetReverbSend());
    layer.chorusSend = GetCurveValue(key.GetChorusSend()) * ToUnit(settings.GetChorusSend());
}

}  // namespace tessavilan
