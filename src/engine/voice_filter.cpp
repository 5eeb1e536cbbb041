// CVoice: the filter and its envelope. A cutoff unit is about a cent.

#include "engine/envelope_timing.h"
#include "engine/synth_engine.h"
#include "engine/voice.h"

namespace tessavilan {
namespace {

constexpr float kUnitsPerEnvelopeDepth = 304.7619f;  // sixteen octaves in 63 steps
constexpr float kUnitsPerCutoffOffset = 109.375f;    // as much as a step of the tone's own cutoff
constexpr float kSoftPedalUnits = -800.0f;

// Of a partial or a rhythm key.
template <typename Fields>
void SetFilter(SlotLayerParams& layer, const Fields& fields, const EnvelopeTiming& timing) {
    // A filter envelope has one level more than it has stages, so the loop below includes
    // kStageCount itself.
    layer.filterType = static_cast<FilterType>(fields.GetFilterType());
    layer.keyIndex = static_cast<uint8_t>(std::min<int>(fields.GetCutoff(), kMaxValue));
    for (int point = 0; point <= EnvelopeShape::kStageCount; ++point) {
        layer.filterEnvelope.levels[point] = GetEnvLevel(fields.GetFilterEnvLevel(point));
    }
    timing.SetTimes(
        layer.filterEnvelope, [&](int stage) { return fields.GetFilterEnvTime(stage); },
        fields.GetFilterEnvTime1VelocitySens(), fields.GetFilterEnvTime4VelocitySens());
}

}  // namespace

// One sensitivity serves the cutoff and the envelope's depth; only the depth follows the part's dynamics.
template <typename Fields>
void CVoice::SetFilterVelocity(int i, const Fields& fields) {
    const int sensitivity = fields.GetCutoffVelocitySens() - kCentre;
    const int dynamics = ApplyPartSensitivity(sensitivity, Settings().GetVelDynamicsSens());
    // At a gain of 1, a depth 10 steps above the centre gives about 3048 units, some two and a
    // half octaves. Below the centre the sign turns and the envelope works the other way.
    m_filterEnvDepth[i] = SensitivityToGain(m_velocity, dynamics, fields.GetFilterEnvVelocityCurve()) *
                          static_cast<float>(fields.GetFilterEnvDepth() - kCentre) * kUnitsPerEnvelopeDepth;
    // This is an assignment and not a sum: SetPartialFilterVelocity adds the key follow and the
    // soft pedal on top, and a second call must start afresh or they would pile up.
    m_filterEnvCutoff[i] = GetKeyCurveDepth(m_velocity, sensitivity, fields.GetCutoffVelocityCurve());
    m_resonanceGain[i] = SensitivityToFixed(m_velocity, fields.GetResonanceVelocitySens() - kCentre);
}

void CVoice::SetupPartialFilter(int i) {
    SetFilter(Layer(i), Partial(i), GetPartialTiming(Partial(i).GetFilterEnvTimeKeyfollow()));
    // Has to come after SetFilter, because the update at its end reads the layer's filter type.
    SetPartialFilterVelocity(i);
}

void CVoice::SetPartialFilterVelocity(int i) {
    SetFilterVelocity(i, Partial(i));
    // The follow counts from kCentreKey, where it adds nothing; a setting below the centre closes
    // the filter towards the high keys.
    const int unitsPerKey = (Partial(i).GetCutoffKeyfollow() - kCentre) * kKeyFollowStep;
    m_filterEnvCutoff[i] += static_cast<float>(unitsPerKey * (m_shiftedKey - kCentreKey));
    if (m_softPedal) {
        m_filterEnvCutoff[i] += kSoftPedalUnits;
    }
    UpdatePartialFilter(i);
}

void CVoice::SetupRhythmFilter() {
    SetFilter(Layer(0), RhythmKey(), {.velocity = m_velocity});
    SetFilterVelocity(0, RhythmKey());
    UpdateRhythmFilter();
}

void CVoice::UpdatePartialFilter(int i) {
    // With this filter type the part's cutoff offset goes into the envelope's depth and the base
    // cutoff stays put.
    UpdateFilter(i, Partial(i).GetResonance(), Layer(i).filterType == FilterType::LowPassB);
}

void CVoice::UpdateRhythmFilter() {
    UpdateFilter(0, RhythmKey().GetResonance(), false);
}

void CVoice::UpdateFilter(int i, int resonance, bool offsetMovesEnvelope) {
    SlotLayerParams& layer = Layer(i);
    // Both values are copied from the voice's own before the part's offset goes on, so repeated
    // updates do not add it twice. An offset of 10 is 1093.75 units, about eleven semitones.
    layer.cutoff = m_filterEnvCutoff[i];
    layer.filterEnvelopeDepth = m_filterEnvDepth[i];
    (offsetMovesEnvelope ? layer.filterEnvelopeDepth : layer.cutoff) +=
        static_cast<float>(Settings().GetCutoff()) * kUnitsPerCutoffOffset;

    const int moved = MoveTowardsLimit(resonance, Settings().GetResonance(), kMaxValue);
    layer.resonance = static_cast<uint8_t>(moved * m_resonanceGain[i] / kFixedUnity);
}

}  // namespace tessavilan
