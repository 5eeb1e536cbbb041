// CPart: the few fields of its tone and its rhythm set that the user can edit.

#include "engine/part.h"
#include "engine/voice_curves.h"

namespace tessavilan {
namespace {

bool IsSevenBit(int value) {
    return value >= 0 && value <= kMidiValueMax;
}

}  // namespace

bool CPart::SetSoloRetrigger(bool on) {
    // The switch goes in as 0 or 1, which passes the range check, so a rhythm part is the one case
    // that is refused.
    return EditToneCommon(&CPatchCommon::SetSoloRetrigger, on);
}

bool CPart::SetPortamentoSwitch(bool on) {
    return EditToneCommon(&CPatchCommon::SetPortamentoSwitch, on);
}

bool CPart::SetPortamentoTime(int time) {
    return EditToneCommon(&CPatchCommon::SetPortamentoTime, time);
}

// Raises no dirty flag, unlike EditKey, so FlushDirty brings nothing of it to voices that already
// sound.
bool CPart::EditToneCommon(void (CPatchCommon::*set)(int), int value) {
    if (m_rhythm || !IsSevenBit(value)) {
        return false;
    }
    (m_tone.common.*set)(value);
    m_param.SetModified(true);
    return true;
}

bool CPart::SetPanKeyfollow(int value) {
    constexpr int kMaxFollow = 10;
    // With a centre of 64 this takes 54 to 74.
    if (m_rhythm || value < kCentre - kMaxFollow || value > kCentre + kMaxFollow) {
        return false;
    }
    m_tone.partials[0].SetPanKeyfollow(value);
    m_param.SetModified(true);
    return true;
}

std::string CPart::GetKeyName(int note) const {
    return CRhythmSet::HasNote(note) ? std::string(m_rhythmSet.KeyOfNote(note).GetName()) : std::string();
}

// A note without a key gives 0, which a caller cannot tell from a field that holds 0.
int CPart::GetKeyField(int note, int (CRhythmKey::*get)() const) const {
    return CRhythmSet::HasNote(note) ? (m_rhythmSet.KeyOfNote(note).*get)() : 0;
}

bool CPart::SetKeyLevel(int note, int value) {
    return EditKey(note, &CRhythmKey::SetLevel, value, kDirtyLevel);
}

bool CPart::SetKeyPan(int note, int value) {
    return EditKey(note, &CRhythmKey::SetPan, value, kDirtyPan);
}

bool CPart::SetKeyChorusSend(int note, int value) {
    return EditKey(note, &CRhythmKey::SetChorusSend, value, kDirtyLevel);
}

bool CPart::SetKeyReverbSend(int note, int value) {
    return EditKey(note, &CRhythmKey::SetReverbSend, value, kDirtyLevel);
}

// Does not look at m_rhythm, so the set can be edited while the part plays a melodic tone. The
// flags are raised after the write, since a flush in between would update the voices from the old
// value and leave nothing to update them again.
bool CPart::EditKey(int note, void (CRhythmKey::*set)(int), int value, PartDirtyFlags flags) {
    if (!CRhythmSet::HasNote(note) || !IsSevenBit(value)) {
        return false;
    }
    (m_rhythmSet.KeyOfNote(note).*set)(value);
    m_param.SetModified(true);
    MarkDirty(flags);
    return true;
}

}  // namespace tessavilan
