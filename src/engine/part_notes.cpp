// CPart: from keys and pedals to voices.

#include <algorithm>
#include <cmath>

#include "dsp/dsp_engine.h"
#include "engine/part.h"
#include "engine/play_zone.h"
#include "engine/synth_engine.h"

namespace tessavilan {
namespace {

// Notes that follow each other within this many blocks, about 23 ms, are one chord.
constexpr uint32_t kChordBlocks = 8;

constexpr int kSoftPedalPercent = 85;

// A rhythm key that, as a hand on a drum head or a cymbal does, shortens the ring of an exclusive class:
// the harder it is played, the shorter. Keys of these classes do not cut each other off.
struct DampKey {
    int note;
    int exclusiveClass;
    double longestSeconds;
    double secondsLessAtFullVelocity;
    int velocityPower;
};

constexpr DampKey kDampKeys[] = {{29, 1, 3.0, 1.9, 2}, {30, 10, 3.0, 2.1, 2}, {31, 11, 5.5, 4.2, 1}};

int DampSeconds(const DampKey& key, int velocity) {
    const double force = std::pow(static_cast<double>(velocity) / kMidiValueMax, key.velocityPower);
    return static_cast<int>(key.longestSeconds - key.secondsLessAtFullVelocity * force);
}

bool CutsOffItsClass(int exclusiveClass) {
    return exclusiveClass != kNoExclusiveClass &&
           std::none_of(std::begin(kDampKeys), std::end(kDampKeys),
                        [=](const DampKey& key) { return key.exclusiveClass == exclusiveClass; });
}

// Stops the first voice that `search` finds, trying the lists in their order.
bool StopFirst(const std::array<CVoiceList*, 3>& lists, CVoice* (CVoiceList::*search)(int) const, int what) {
    for (const CVoiceList* list : lists) {
        if (CVoice* voice = (list->*search)(what)) {
            voice->Stop();
            return true;
        }
    }
    return false;
}

int CountWaves(int numberL, int numberR) {
    return (numberL != 0) + (numberR != 0);
}

}  // namespace

int CPart::VelocityCurve(int velocity) const {
    return ApplyVelocityCurve(velocity, m_param.GetVelCurve());
}

void CPart::OnNoteOn(int note, int velocity) {
    if (m_param.GetMuteFlag() != 0 || m_engine->IsBlockFullOfStarts() ||
        (m_rhythm && !CRhythmSet::HasNote(note))) {
        return;
    }
    velocity = VelocityCurve(velocity);
    if (m_rhythm) {
        PlayRhythmNote(note, velocity);
    } else if (IsMono()) {
        PlayMonoNote(note, velocity);
    } else {
        PlayPolyNote(note, velocity);
    }

    // A note that found no voice is counted too, so that its note off is an ordinary one.
    ++m_state.noteCounts[note];
    if (m_rhythm) {
        m_engine->NotifyRhythmNotePlayed(m_index, note, velocity);
    }
    m_keyState.KeyDown(note);
}

void CPart::PlayPolyNote(int note, int velocity) {
    ReleaseSameNote(note);
    const CVoice* previous = m_activeList.GetHead();
    const bool legato =
        previous && m_engine->GetDsp().GetBlockCounter() - previous->GetStartBlock() > kChordBlocks;
    StartNote(note, velocity, nullptr, legato);
}

void CPart::PlayMonoNote(int note, int velocity) {
    if (CVoice* sounding = m_activeList.IsEmpty() ? m_pedalList.GetHead() : m_activeList.GetHead()) {
        LegatoNote(note, velocity, *sounding);
        return;
    }
    if (CVoice* fading = m_releaseList.GetHead()) {
        fading->Stop();
    }
    StartNote(note, velocity, nullptr, false);
}

void CPart::PlayRhythmNote(int note, int velocity) {
    const CRhythmKey& key = m_rhythmSet.KeyOfNote(note);
    if (key.GetStopSameNote() == 1) {
        StopFirst(AllLists(), &CVoiceList::FindByNote, note);
    }
    for (const DampKey& dampKey : kDampKeys) {
        if (dampKey.note == note) {
            DampExclusiveGroup(dampKey.exclusiveClass, DampSeconds(dampKey, velocity));
        }
    }
    if (CutsOffItsClass(key.GetExclusiveClass())) {
        StopFirst(AllLists(), &CVoiceList::FindByExclusiveClass, key.GetExclusiveClass());
    } else {
        ReleaseSameNote(note);
    }
    StartNote(note, velocity, nullptr, false);
}

void CPart::DampExclusiveGroup(int exclusiveClass, int seconds) {
    for (CVoiceList* list : AllLists()) {
        list->DampGroup(exclusiveClass, seconds);
    }
}

// A repeated note lets the voice before it ring on, but takes its mark; the next repeat stops that voice.
void CPart::ReleaseSameNote(int note) {
    if (m_param.GetSameNoteMode() != 0 &&
        !StopFirst({&m_releaseList, &m_pedalList, &m_activeList}, &CVoiceList::FindUnmarkedByNote, note)) {
        for (CVoiceList* list : AllLists()) {
            list->ClearNoteMarks(note);
        }
    }
}

int CPart::RequiredVoice(int note, int velocity) const {
    int waves = 0;
    if (m_rhythm) {
        const CRhythmKey& key = m_rhythmSet.KeyOfNote(note);
        // A velocity in a wave's fade sounds it softly. With the velocity ranges off every wave counts,
        // though none sounds.
        for (int i = 0; i < CRhythmKey::kWaveCount; ++i) {
            const bool inRange = VelocityZoneOf(key, i).Contains(velocity);
            if (key.GetWaveSwitch(i) != 0 && (key.GetVelocityRangeSwitch() == 0 || inRange)) {
                waves += CountWaves(key.GetWaveNumberL(i), key.GetWaveNumberR(i));
            }
        }
        return waves;
    }
    // As the voice will set its layers up, so that no note is dropped that would sound, and none is given a
    // voice that stays silent.
    const CPatchPartialRange& range = m_tone.partialRange;
    for (int i = 0; i < CPatch::kPartialCount; ++i) {
        if (PartialSounds(range, i, ShiftKey(note), velocity, m_param.GetVelSwitchSens())) {
            waves += CountWaves(m_tone.partials[i].GetWaveNumberL(), m_tone.partials[i].GetWaveNumberR());
        }
    }
    return waves;
}

int CPart::ShiftKey(int key) const {
    const int octaves = m_tone.common.GetOctaveShift() - kCentre;
    const int shifted = key + m_engine->GetSystem().GetKeyShift() + octaves * kKeysPerOctave;

    // One above the last key lies outside every key range, so notes shifted off the top stay silent.
    return std::clamp(shifted, 0, kMaxValue + 1);
}

// False when the note has nothing to play or finds no voice.
bool CPart::StartNote(int note, int velocity, CVoice* legatoSource, bool legato) {
    // Softened before the waves are counted, which it may take into another velocity zone.
    const bool softPedal = IsSustainType() && IsPedalDown(m_state.controllers[kCcSoftPedal]);
    if (softPedal) {
        velocity = std::max(velocity * kSoftPedalPercent / 100, 1);
    }
    const int waves = RequiredVoice(note, velocity);
    CVoice* voice = waves > 0 ? m_engine->AllocateVoice(waves) : nullptr;
    if (!voice) {
        return false;
    }
    m_engine->GetParts().ForgetVoice(*voice);

    m_alternate = !m_alternate;
    const NoteStart start = {.note = note,
                             .velocity = velocity,
                             .legato = legato,
                             .softPedal = softPedal,
                             .alternate = m_alternate};
    voice->SetPart(*this, start, legatoSource);
    voice->MoveToListHead(m_activeList);
    if (m_rhythm) {
        voice->StartRhythm();
    } else {
        voice->StartMelodic();
    }
    m_lastNote = note;
    m_lastVoice = voice;
    return true;
}

// Carries a solo line on from a voice. False when the new note has no sound and the voice plays on.
bool CPart::LegatoNote(int note, int velocity, CVoice& voice) {
    if (velocity == 0) {
        velocity = voice.GetVelocity();
    }
    m_keyState.KeyUp(voice.GetKey(), true);

    // A voice left over from the last program cannot play a note of this one.
    if (!voice.CanPlayLegato()) {
        voice.Stop();
        StartNote(note, velocity, nullptr, true);
        return true;
    }
    if (!GetSoloRetrigger()) {
        voice.Legato(note, velocity);
        voice.MoveToListHead(m_activeList);  // a finger holds it now, if only the pedal did before
        m_lastNote = note;
        m_lastVoice = &voice;
        return true;
    }
    if (RequiredVoice(note, velocity) == 0) {
        return false;
    }
    // A voice that has no sound yet is passed over for the one that it was to take over from.
    CVoice* source = voice.IsWaitingToStart() ? voice.Withdraw() : &voice;
    if (!StartNote(note, velocity, source, true) && source) {
        source->Stop();
    }
    return true;
}

void CPart::OnNoteOff(int note, int /*velocity*/) {
    if (m_state.noteCounts[note] == 0) {
        return;
    }
    --m_state.noteCounts[note];
    if (CVoice* voice = m_activeList.FindByKey(note)) {
        if (ReturnToHeldNote(*voice)) {
            return;
        }
        if (voice->HasSostenuto() || IsPedalDown(m_state.controllers[kCcHold])) {
            voice->MoveToListHead(m_pedalList);
        } else {
            ReleaseVoice(*voice);
        }
    }
    m_keyState.KeyUp(note, false);
}

// A solo line goes back to the highest key that is still down. A chord that was held while the part turned
// mono is let go key by key instead: two voices on one key would leave one hanging.
bool CPart::ReturnToHeldNote(CVoice& voice) {
    if (!IsMono() || m_activeList.GetCount() > 1) {
        return false;
    }
    int held = kMidiValueMax;
    while (held >= 0 && m_state.noteCounts[held] == 0) {
        --held;
    }
    if (held < 0 || !LegatoNote(held, 0, voice)) {
        return false;
    }
    m_keyState.KeyDown(held);
    return true;
}

void CPart::ReleaseVoice(CVoice& voice) {
    voice.SetSostenuto(false);
    voice.Release();
    voice.MoveToListHead(m_releaseList);
}

void CPart::AllNotesOff() {
    constexpr int kPlainRelease = 64;
    for (int note = 0; note < kMidiValueCount; ++note) {
        while (m_state.noteCounts[note] > 0) {
            OnNoteOff(note, kPlainRelease);
        }
    }
}

void CPart::AllSoundOff() {
    for (CVoiceList* list : AllLists()) {
        while (CVoice* voice = list->GetHead()) {
            voice->Stop();
        }
    }
    m_keyState.Clear();
}

void CPart::Silence() {
    AllSoundOff();
    m_state.noteCounts = {};
}

// As on a piano, the pedal of a sustain-type tone also catches the notes that are dying away.
void CPart::HoldOn() {
    m_keyState.SetHold(true);
    if (IsSustainType()) {
        for (CVoice& voice : m_releaseList) {
            voice.HoldByPedal();
            voice.MoveToListHead(m_pedalList);
        }
    }
}

void CPart::HoldOff() {
    m_keyState.SetHold(false);
    ReleasePedalVoices(false);
}

void CPart::SostenutoOn() {
    m_keyState.SetSostenuto(true);
    m_activeList.SetSostenuto(true);
}

// As on a piano, whose dampers the hold pedal keeps up, a note that both pedals hold sounds on until both are
// lifted.
void CPart::SostenutoOff() {
    m_keyState.SetSostenuto(false);
    m_activeList.SetSostenuto(false);
    if (IsPedalDown(m_state.controllers[kCcHold])) {
        m_pedalList.SetSostenuto(false);
    } else {
        ReleasePedalVoices(true);
    }
}

void CPart::ReleasePedalVoices(bool ofSostenuto) {
    for (CVoice& voice : m_pedalList) {
        if (voice.HasSostenuto() == ofSostenuto) {
            ReleaseVoice(voice);
        }
    }
}

void CPart::LatchLastNote() {
    const uint32_t now = m_engine->GetDsp().GetBlockCounter();
    if (now - m_latchStamp >= kChordBlocks) {
        m_latchStamp = now;
        m_latchedNote = m_lastNote;
        m_latchedVoice = m_lastVoice;
    }
}

void CPart::ForgetVoice(const CVoice& voice) {
    LatchLastNote();
    for (const CVoice** reference : {&m_latchedVoice, &m_lastVoice}) {
        if (*reference == &voice) {
            *reference = nullptr;
        }
    }
}

}  // namespace tessavilan
