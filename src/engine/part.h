#pragma once

#include <array>
#include <atomic>
#include <optional>
#include <string>

#include "engine/channel_state.h"
#include "engine/key_state.h"
#include "engine/midi_receiver.h"
#include "engine/part_dirty_flags.h"
#include "engine/voice_list.h"
#include "tonedata/part_param.h"
#include "tonedata/patch.h"
#include "tonedata/rhythm_set.h"

namespace tessavilan {

class CLfoClock;
class CSynthEngine;

// One of the 16 parts: it receives a MIDI channel and plays it with its own copy of a tone or a rhythm set.
// Any thread, under the DSP engine's lock; MarkDirty also without. Only GetKeyName allocates.
class CPart final : public CMidiReceiver, private CPartParamObserver {
public:
    CPart() = default;
    CPart(const CPart&) = delete;
    CPart& operator=(const CPart&) = delete;

    // Set-up and programs: part.cpp.

    // Both leave the part on the channel of its index, with the first preset tone; part 10 with the first
    // preset rhythm set.
    void Init(int index, CSynthEngine& engine);
    void Reset();

    // 0 to 15, or CPartParam::kChannelOff. A change silences the part and resets its controllers.
    void SetReceiveChannel(int channel);

    // From the bank that controllers 0 and 32 have selected; a program that it lacks changes nothing.
    // Only the first of the two notifies.
    void OnProgramChange(int program) override;
    void ChangeProgram(int program);
    void SelectProgram(int bankWord, int program);

    // False, with nothing changed, unless that is a user program.
    bool StoreToUserProgram(int bankWord, int program);

    // Hands the record's equaliser settings to the DSP engine.
    void ApplyEq();

    // Which of the two copies plays. Selecting a program sets this; loading an image sets it directly.
    void SetRhythm(bool rhythm);

    int GetIndex() const { return m_index; }
    CSynthEngine& GetEngine() const { return *m_engine; }
    bool IsMelodic() const { return !m_rhythm; }
    bool IsMono() const { return IsMelodic() && m_param.GetPolyFlag() == 0; }

    // A piano-like tone, which heeds the soft pedal and whose dying notes the hold pedal catches.
    bool IsSustainType() const;

    const CChannelState& GetChannelState() const { return m_state; }
    CPartParam& GetParam() { return m_param; }
    const CPartParam& GetParam() const { return m_param; }
    CPatch& GetTone() { return m_tone; }
    const CPatch& GetTone() const { return m_tone; }
    CRhythmSet& GetRhythmSet() { return m_rhythmSet; }
    const CRhythmSet& GetRhythmSet() const { return m_rhythmSet; }

    // Notes and pedals: part_notes.cpp. Notes and velocities are 0 to 127.

    void OnNoteOn(int note, int velocity) override;
    void OnNoteOff(int note, int velocity) override;
    void AllNotesOff();
    void AllSoundOff();

    // All sound off, and no key counts as down any more.
    void Silence();

    int VelocityCurve(int velocity) const;

    // The waves that a note would sound, 0 to 8.
    int RequiredVoice(int note, int velocity) const;

    // A melodic key moved by the tone's octave shift and the master key shift: 0 to 128.
    int ShiftKey(int key) const;

    // The voices whose key is down, those that a pedal holds, and those that are dying away.
    const CVoiceList& GetActiveList() const { return m_activeList; }
    const CVoiceList& GetPedalList() const { return m_pedalList; }
    const CVoiceList& GetReleaseList() const { return m_releaseList; }

    // Where portamento starts from. The latch trails the last note by a few blocks, so that all the notes of
    // a chord glide from the same place.
    void LatchLastNote();
    std::optional<int> GetLatchedNote() const { return m_latchedNote; }
    const CVoice* GetLatchedVoice() const { return m_latchedVoice; }

    // The voice is about to play another note.
    void ForgetVoice(const CVoice& voice);

    // Controllers: part_controllers.cpp, part_nrpn.cpp.

    void OnControlChange(int controller, int value) override;
    void OnRpn(int numberMsb, int numberLsb, int value, bool isMsb) override;
    void OnNrpn(int numberMsb, int numberLsb, int value, bool isMsb) override;
    void OnPitchBend(int value) override;
    void OnChannelPressure(int value) override { m_state.pressure = value; }
    void ResetControllers();

    // 0 to 24 semitones.
    bool SetBendRange(int semitones);

    // Takes the bend range from the record.
    void UpdatePitchBend();

    // Changes reach the sounding voices at the flush, once a block.
    void MarkDirty(PartDirtyFlags flags) { m_dirty.fetch_or(flags); }
    void FlushDirty();

    CLfoClock& GetLfoClock(int partial, int lfo) const;
    void SetLfoClockRate(int partial, int lfo, float secondsPerCycle) const;

    // Edits of the two copies: part_edits.cpp. Values are as the records store them, a pan or a key follow
    // with 64 added. A setter marks the part modified, or refuses a value outside the field's range.

    // A rhythm part reads 0 and refuses.
    bool GetSoloRetrigger() const { return IsMelodic() && m_tone.common.GetSoloRetrigger() != 0; }
    bool GetPortamentoSwitch() const { return IsMelodic() && m_tone.common.GetPortamentoSwitch() != 0; }
    int GetPortamentoTime() const { return IsMelodic() ? m_tone.common.GetPortamentoTime() : 0; }
    int GetPanKeyfollow() const { return IsMelodic() ? m_tone.partials[0].GetPanKeyfollow() : 0; }
    bool SetSoloRetrigger(bool on);
    bool SetPortamentoSwitch(bool on);
    bool SetPortamentoTime(int time);
    bool SetPanKeyfollow(int value);

    // A note outside 21..108 reads as 0 or empty, and is refused.
    std::string GetKeyName(int note) const;
    int GetKeyLevel(int note) const { return GetKeyField(note, &CRhythmKey::GetLevel); }
    int GetKeyPan(int note) const { return GetKeyField(note, &CRhythmKey::GetPan); }
    int GetKeyChorusSend(int note) const { return GetKeyField(note, &CRhythmKey::GetChorusSend); }
    int GetKeyReverbSend(int note) const { return GetKeyField(note, &CRhythmKey::GetReverbSend); }
    bool SetKeyLevel(int note, int value);
    bool SetKeyPan(int note, int value);
    bool SetKeyChorusSend(int note, int value);
    bool SetKeyReverbSend(int note, int value);

private:
    static constexpr int kDelayTimeCount = 3;

    void OnModifiedChanged() override;
    void Notify(PartParam parameter) const;
    void SelectFirstProgram();
    bool RouteChannel(int channel);
    void DetachVoices();
    std::array<CVoiceList*, 3> AllLists() { return {&m_activeList, &m_pedalList, &m_releaseList}; }

    void PlayPolyNote(int note, int velocity);
    void PlayMonoNote(int note, int velocity);
    void PlayRhythmNote(int note, int velocity);
    bool StartNote(int note, int velocity, CVoice* legatoSource, bool legato);
    bool LegatoNote(int note, int velocity, CVoice& voice);
    bool ReturnToHeldNote(CVoice& voice);
    void ReleaseSameNote(int note);
    void DampExclusiveGroup(int exclusiveClass, int seconds);
    void ReleaseVoice(CVoice& voice);
    void ReleasePedalVoices(bool ofSostenuto);
    void HoldOn();
    void HoldOff();
    void SostenutoOn();
    void SostenutoOff();

    void MovePedal(MidiController pedal, int value, void (CPart::*press)(), void (CPart::*lift)());
    void SetPolyMode(bool poly);
    void UpdateBendCents();

    void RhythmKeyNrpn(int number, int note, int value);
    void ScaleTuneNrpn(int note, int value);
    void MasterNrpn(int number, int value, bool isMsb);
    void ReverbNrpn(int number, int value);
    void ChorusNrpn(int number, int value);
    void DelayTimeNrpn(int tap, int value, bool isMsb);

    int GetKeyField(int note, int (CRhythmKey::*get)() const) const;
    bool EditKey(int note, void (CRhythmKey::*set)(int), int value, PartDirtyFlags flags);
    bool EditToneCommon(void (CPatchCommon::*set)(int), int value);

    int m_index = -1;
    CSynthEngine* m_engine = nullptr;
    CChannelState m_state;
    CPartParam m_param;
    CKeyState m_keyState{*this};
    std::atomic<PartDirtyFlags> m_dirty = kDirtyNone;

    CVoiceList m_activeList;
    CVoiceList m_pedalList;
    CVoiceList m_releaseList;

    std::optional<int> m_lastNote;  // started or retuned
    const CVoice* m_lastVoice = nullptr;
    std::optional<int> m_latchedNote;
    const CVoice* m_latchedVoice = nullptr;
    uint32_t m_latchStamp = 0;  // the block of the last latch
    static constexpr bool kAlternateAtStart = true;
    bool m_alternate = kAlternateAtStart;

    // The upper seven bits of each delay time, which wait for the lower seven.
    std::array<std::optional<int>, kDelayTimeCount> m_nrpnHigh;

    bool m_rhythm = false;
    CPatch m_tone;
    CRhythmSet m_rhythmSet;
};

}  // namespace tessavilan
