// CVoice: the life of a note, from its start to the return of the voice to the free list.

#include "engine/voice.h"

#include <algorithm>
#include <utility>

#include "dsp/dsp_engine.h"
#include "engine/envelope_timing.h"
#include "engine/play_zone.h"
#include "engine/synth_engine.h"

namespace tessavilan {

static_assert(CPatch::kPartialCount == kSlotLayerCount && CRhythmKey::kWaveCount == kLayerWaveCount);

void CVoice::Init(int index, CSynthEngine& engine, int rate) {
    m_slot = index;
    m_engine = &engine;
    m_dspSlot = &engine.GetDsp().GetSlot(index);
    m_outputRate = rate;
    Reset();
}

// Leaves m_heir alone, so that a source freed by SetPart can still answer IsAwaited. Clearing
// m_params is what ends IsWaitingToStart. The engine pointer is used at once, which is why Init
// sets it before calling this.
void CVoice::Reset() {
    MoveToListHead(m_engine->GetFreeList());
    m_part = nullptr;
    m_params = nullptr;
    m_legatoSource = nullptr;
}

void CVoice::MoveToListHead(CVoiceList& list) {
    list.AddHead(*this);
}

void CVoice::SetPart(CPart& part, const NoteStart& start, CVoice* legatoSource) {
    // The note that is stolen will now never take over from its source.
    if (CVoice* forsaken = GetAwaitedSource()) {
        forsaken->Stop();
    }
    m_legatoSource = legatoSource;
    // A voice may be its own source, when the note takes over the sound in its own slot. Resetting
    // it then would put the voice that is being set up on the free list.
    if (legatoSource && legatoSource != this) {
        legatoSource->Reset();
        legatoSource->m_heir = this;
    }

    m_part = &part;
    m_note = m_key = start.note;
    m_velocity = start.velocity;
    m_legato = start.legato;
    m_softPedal = start.softPedal;
    m_alternate = start.alternate;
    m_startBlock = m_glideBlock = m_engine->GetDsp().GetBlockCounter();
    m_exclusiveClass = kNoExclusiveClass;
    m_sameNoteMark = true;
    m_detached = m_released = m_damped = m_sostenuto = false;
}

// Points the voice at the slot's pending set, which makes IsWaitingToStart true, and assigns the
// whole set anew, so that fields not named here return to their defaults rather than keep values
// of an earlier note.
void CVoice::BeginParams(bool rhythm) {
    m_isRhythm = rhythm;
    m_params = &m_dspSlot->GetPendingSet();
    *m_params = {.part = static_cast<uint8_t>(m_part->GetIndex()), .rhythm = rhythm};
}

// The key is shifted first, because zones and levels read m_shiftedKey, and the event goes out
// last, when the set is filled in.
void CVoice::StartMelodic() {
    BeginParams(false);
    ShiftKey();
    const CPatchCommon& common = Tone().common;
    m_glide = common.GetPortamentoSwitch() != 0 && (common.GetPortamentoLegato() == 0 || m_legato);
    for (float& phase : m_lfoPhase) {
        phase = m_engine->GetNoise().NextUnipolar();
    }

    // Silent partials are set up too: a note that takes over may need their envelopes.
    for (int i = 0; i < CPatch::kPartialCount; ++i) {
        SetupPartial(i);
    }
    m_params->crossfade = Settings().GetModFadeSwitch() != 0;
    FollowModulationFade();

    if (m_legatoSource) {
        m_engine->GetDsp().PostSlotEventLinked(m_slot, SlotEvent::TakeOver, m_legatoSource->m_slot);
    } else {
        Post(SlotEvent::Start);
    }
}

void CVoice::SetupPartial(int i) {
    const CPatchPartial& partial = Partial(i);
    SlotLayerParams& layer = Layer(i);
    layer.on = PartialSounds(Tone().partialRange, i, m_shiftedKey, m_velocity, Settings().GetVelSwitchSens());
    layer.delayMode = static_cast<DelayMode>(partial.GetDelayMode());
    layer.delayTime = GetLfoDelay(partial.GetDelayTime(), m_engine->GetSystem().GetTempo());
    layer.sustain = partial.GetEnvSustain() != 0;

    SetupPartialPitch(i);
    SetupPartialPitchEnv(i);
    SetupPartialPan(i);
    SetupPartialFilter(i);
    SetupPartialAmp(i);
    SetupPartialLfos(i);
    SetupPartialWave(i);
}

void CVoice::StartRhythm() {
    BeginParams(true);
    const CRhythmKey& key = RhythmKey();
    m_exclusiveClass = key.GetExclusiveClass();
    m_shiftedKey = key.GetSourceKey() + Settings().GetKeyCoarse(m_note);
    Layer(0).on = true;
    Layer(0).sustain = key.GetEnvSustain() != 0;

    SetupRhythmPitch();
    SetupRhythmPan();
    SetupRhythmFilter();
    SetupRhythmAmp();
    for (int w = 0; w < CRhythmKey::kWaveCount; ++w) {
        SetupRhythmWave(w);
    }
    Post(SlotEvent::Start);
}

// Key, velocity and shifted key change before the loop, since the partials' levels are worked out
// from them again. The former key is kept for the retuning. Unlike StartMelodic, this need not ask
// whether portamento is for legato notes only.
void CVoice::Legato(int key, int velocity) {
    const int formerKey = std::exchange(m_key, key);
    m_velocity = velocity;
    m_legato = true;
    m_glide = Tone().common.GetPortamentoSwitch() != 0;
    ShiftKey();
    for (int i = 0; i < CPatch::kPartialCount; ++i) {
        RetunePartial(i, formerKey);
        SetPartialFilterVelocity(i);
        SetPartialLevelVelocity(i);
    }
    // A start that still waits takes the glide with it.
    if (m_glide && !IsWaitingToStart()) {
        m_glideBlock = m_engine->GetDsp().GetBlockCounter();
        Post(SlotEvent::RestartGlide);
    }
}

void CVoice::ShiftKey() {
    m_shiftedKey = m_part->ShiftKey(m_key);
}

void CVoice::Release() {
    m_released = true;
    Post(m_damped ? SlotEvent::DampedRelease : SlotEvent::Release);
}

// Replaces the release time of all layers, then sets m_damped before releasing, because Release
// picks the event by it. The mark outlasts HoldByPedal, so a later release is damped too. Needs a
// voice that has its params.
void CVoice::DampRelease(int seconds) {
    for (SlotLayerParams& layer : m_params->layers) {
        layer.ampEnvelope.times[EnvelopeShape::kRelease] = static_cast<float>(seconds);
    }
    m_damped = true;
    Release();
}

void CVoice::HoldByPedal() {
    m_released = false;
    Post(SlotEvent::Resume);
}

// The recursion ends at the source: it was reset on becoming one, or by Withdraw if it is this
// same voice, so it awaits nothing itself.
void CVoice::Stop() {
    if (CVoice* source = Withdraw()) {
        source->Stop();
    }
}

CVoice* CVoice::Withdraw() {
    CVoice* source = GetAwaitedSource();
    if (IsWaitingToStart()) {
        Post(SlotEvent::Cancel);  // on its own, a stop would reach the source's slot as well
    }
    Post(SlotEvent::Stop);
    Reset();
    return source;
}

// A slot drops a take-over, and reports nothing, when the sound to be taken over has ended just before.
// The note then starts by itself, a block late.
void CVoice::RecoverLostStart() {
    // Still waiting although the slot has no flag set means that the start was dropped. Letting go
    // of the source makes its IsAwaited false. A release that came in the meantime is posted again
    // after the new start, damped if m_damped is set.
    if (IsWaitingToStart() && m_dspSlot->GetFlags() == 0) {
        m_legatoSource = nullptr;
        Post(SlotEvent::Start);
        if (m_released) {
            Release();
        }
    }
}

void CVoice::ApplyDirtyFlags(PartDirtyFlags flags) {
    struct Update {
        PartDirtyFlags flags;
        void (CVoice::*ofPartial)(int);
        void (CVoice::*ofRhythmKey)();
    };
    // Each row runs at most once a call, so cutoff and resonance changed together cost one filter
    // update per layer. Null marks what a rhythm key does not follow.
    static constexpr Update kUpdates[] = {
        {kDirtyLevel, &CVoice::UpdatePartialLevel, &CVoice::UpdateRhythmLevel},
        {kDirtyPitch, &CVoice::UpdatePartialPitch, &CVoice::UpdateRhythmPitch},
        {kDirtyCutoff | kDirtyResonance, &CVoice::UpdatePartialFilter, &CVoice::UpdateRhythmFilter},
        {kDirtyPan, &CVoice::UpdatePartialPan, &CVoice::UpdateRhythmPan},
        {kDirtyLfo, &CVoice::UpdatePartialLfos, nullptr},
    };

    // The updates read the part's tone afresh, so a detached voice must not reach them.
    if (m_detached) {
        return;
    }
    for (const Update& update : kUpdates) {
        if ((flags & update.flags) == 0) {
            continue;
        }
        if (!m_isRhythm) {
            for (int i = 0; i < CPatch::kPartialCount; ++i) {
                if (Layer(i).on) {
                    (this->*update.ofPartial)(i);
                }
            }
        } else if (update.ofRhythmKey) {
            (this->*update.ofRhythmKey)();
        }
    }
    if ((flags & kDirtyLfo) != 0) {
        FollowModulationFade();
    }
}

bool CVoice::IsWaitingToStart() const {
    // There is no flag to keep in step: the answer is true from BeginParams until the slot's
    // pending set is another one, and false for a free voice.
    return m_params && m_params == &m_dspSlot->GetPendingSet();
}

int CVoice::CountSoundingWaves() const {
    return m_dspSlot->CountSoundingWaves();
}

float CVoice::GetLevel() const {
    constexpr float kAboveAnyLevel = 9.0f;
    return (m_dspSlot->GetFlags() & kSlotEventPending) != 0 ? kAboveAnyLevel : m_dspSlot->GetAmpLevel();
}

void CVoice::Post(SlotEvent event) const {
    m_engine->GetDsp().PostSlotEvent(m_slot, event);
}

// The stored key follow is centred on 64 in steps of 10 percent: 69 gives 50, which at shifted key
// 72, an octave above the centre, scales times by about 0.71. The part's single decay offset
// serves both middle stages.
EnvelopeTiming CVoice::GetPartialTiming(int keyFollow) const {
    const CPartParam& settings = Settings();
    return {.velocity = m_velocity,
            .keyRatio = KeyFollowRatio(m_shiftedKey, (keyFollow - kCentre) * kKeyFollowStep),
            .offsets = {settings.GetEnvAttack(), settings.GetEnvDecay(), settings.GetEnvDecay(),
                        settings.GetEnvRelease()},
            .velAttackSens = settings.GetVelAttackSens()};
}

const CPartParam& CVoice::Settings() const {
    return m_part->GetParam();
}

const CPatch& CVoice::Tone() const {
    return m_part->GetTone();
}

const CPatchPartial& CVoice::Partial(int i) const {
    return Tone().partials[i];
}

const CRhythmKey& CVoice::RhythmKey() const {
    return m_part->GetRhythmSet().KeyOfNote(m_note);
}

}  // namespace tessavilan
