// CVoice: tuning, the pitch envelope and portamento.

#include <cmath>

#include "dsp/dsp_engine.h"
#include "engine/envelope_timing.h"
#include "engine/synth_engine.h"
#include "engine/voice.h"

namespace tessavilan {
namespace {

int CentsPerKey(const CPatchPartial& partial) {
    return (partial.GetPitchKeyfollow() - kCentre) * kKeyFollowStep;
}

// Of a partial or a rhythm key.
template <typename Fields>
void SetPitchEnvelope(SlotLayerParams& layer, const Fields& fields, const EnvelopeTiming& timing) {
    layer.pitchEnvelopeDepth = static_cast<float>((fields.GetPitchEnvDepth() - kCentre) * kCentsPerSemitone);
    for (int point = 0; point <= EnvelopeShape::kStageCount; ++point) {
        layer.pitchEnvelope.levels[point] = GetLfoDepthTable(fields.GetPitchEnvLevel(point) - kCentre);
    }
    timing.SetTimes(
        layer.pitchEnvelope, [&](int stage) { return fields.GetPitchEnvTime(stage); },
        fields.GetPitchEnvTime1VelocitySens(), fields.GetPitchEnvTime4VelocitySens());
}

}  // namespace

// The pitch is split into the nearest key, which chooses the sample, and the cents that are left.
void CVoice::SetupPartialPitch(int i) {
    const int cents = DrawPartialCents(i);
    m_waveKey[i] = kCentreKey + static_cast<int>(std::lround(static_cast<double>(cents) / kCentsPerSemitone));
    SetPitchRest(i, cents);
    if (m_glide) {
        const int fromKey = LatchGlideKey();
        const CVoice* latched = m_part->GetLatchedVoice();
        const bool fromSoundingPitch = latched && !GlidesFromLatchedNote();
        SetGlide(i, fromKey, fromSoundingPitch ? latched->GetGlideCents(i) : 0.0f);
    }
}

void CVoice::SetupPartialPitchEnv(int i) {
    EnvelopeTiming timing = GetPartialTiming(Partial(i).GetPitchEnvTimeKeyfollow());
    timing.velAttackSens = 0;
    SetPitchEnvelope(Layer(i), Partial(i), timing);
}

void CVoice::SetupRhythmPitch() {
    m_pitchRest[0] = m_engine->GetNoise().RandomDepth(RhythmKey().GetRandomPitchDepth());
    SetPitchEnvelope(Layer(0), RhythmKey(), {.velocity = m_velocity});
    UpdateRhythmPitch();
}

// The samples stay, so the whole interval goes into the cents. The voice turns round where it sounds, unless
// the tone starts every glide from the latched note.
void CVoice::RetunePartial(int i, int formerKey) {
    SetPitchRest(i, DrawPartialCents(i));
    if (!m_glide) {
        return;
    }
    const int latchedKey = LatchGlideKey();
    if (GlidesFromLatchedNote()) {
        SetGlide(i, latchedKey, 0.0f);
    } else {
        SetGlide(i, formerKey, GetGlideCents(i));
    }
}

// The part's latched note trails its last note by at least eight blocks, so that a quick run of notes glides
// from where it began. With none latched there is no glide.
int CVoice::LatchGlideKey() {
    m_part->LatchLastNote();
    return m_part->GetLatchedNote().value_or(m_key);
}

bool CVoice::GlidesFromLatchedNote() const {
    return Tone().common.GetPortamentoStart() != 0;
}

// From middle C, with a new random offset.
int CVoice::DrawPartialCents(int i) const {
    const CPatchPartial& partial = Partial(i);
    const int semitones = partial.GetCoarseTune() - kCentre + Tone().common.GetCoarseTune() - kCentre +
                          Settings().GetCoarseTune();
    const int random = static_cast<int>(m_engine->GetNoise().RandomDepth(partial.GetRandomPitchDepth()));
    return semitones * kCentsPerSemitone + CentsPerKey(partial) * (m_shiftedKey - kCentreKey) + random;
}

void CVoice::SetPitchRest(int i, int cents) {
    m_pitchRest[i] = static_cast<float>(cents - (m_waveKey[i] - kCentreKey) * kCentsPerSemitone) +
                     GetTable2D(Tone().common.GetStretchTuneDepth(), m_shiftedKey);
    UpdatePartialPitch(i);
}

// The layer is always tuned to the note itself, and the glide is a detuning that runs down to nothing.
void CVoice::SetGlide(int i, int fromKey, float fromCents) {
    const CPatchCommon& common = Tone().common;
    const int centsPerKey = CentsPerKey(Partial(i));
    const float cents = static_cast<float>((fromKey - m_key) * centsPerKey) + fromCents;

    SlotLayerParams& layer = Layer(i);
    layer.glideTime = common.GetPortamentoType() != 0
                          ? GetTableValueB(common.GetPortamentoTime())
                          : GetDetuneDepth(common.GetPortamentoTime(), cents, centsPerKey);
    layer.glideStart = layer.glideTime > 0.0f ? cents : 0.0f;
    layer.glideEnd = 0.0f;
}

// How far a partial still is from its key. The slot does not know yet of a glide that was set in this block.
float CVoice::GetGlideCents(int i) const {
    const bool isNew =
        m_params && (IsWaitingToStart() || m_glideBlock == m_engine->GetDsp().GetBlockCounter());
    return isNew ? Layer(i).glideStart : m_dspSlot->GetGlideValue(i);
}

void CVoice::UpdatePartialPitch(int i) {
    const CSystemParam& system = m_engine->GetSystem();
    int fine = Partial(i).GetFineTune() - kCentre + Tone().common.GetFineTune() - kCentre;
    if (system.GetScaleTuneSwitch()) {
        fine += Settings().GetScaleTune(m_shiftedKey % kKeysPerOctave);
    }
    Layer(i).pitchOffset = m_pitchRest[i] + static_cast<float>(fine) + system.GetMasterTune().cents +
                           m_part->GetChannelState().bendCents + Settings().FineTune().cents;
}

// Drums follow neither the bend nor the tunings.
void CVoice::UpdateRhythmPitch() {
    const int fine = RhythmKey().GetByte16() - kCentre + Settings().GetKeyFine(m_note);
    Layer(0).pitchOffset = m_pitchRest[0] + static_cast<float>(fine);
}

}  // namespace tessavilan
