#pragma once

#include <array>
#include <string_view>

#include "dsp/voice_owner.h"
#include "engine/control_change_map.h"
#include "engine/listener_list.h"
#include "engine/midi_channel.h"
#include "engine/midi_dispatcher.h"
#include "engine/part_array.h"
#include "engine/sound_data.h"
#include "engine/system_param.h"
#include "engine/voice_curves.h"
#include "engine/voice_list.h"

namespace tessavilan {

class CDspEngine;
class CEngineClient;

// The tone generator of one instance: MIDI goes in through the dispatcher, and comes out as events for the
// DSP engine's slots. With its 16 rhythm sets it is some 400 KB, and does not belong on a stack.
//
// A block goes: ResetBlockWaveCount, the block's MIDI, FlushDirtyParts, then the DSP engine's render.
//
// Open and Close: any thread but the audio thread, under no lock. The rest: any thread, under the DSP
// engine's lock unless it says otherwise, and nothing allocates.
class CSynthEngine final : public CVoiceOwner {
public:
    CSynthEngine() = default;
    CSynthEngine(const CSynthEngine&) = delete;
    CSynthEngine& operator=(const CSynthEngine&) = delete;

    // Once. The DSP engine is open already, with this engine as its voice owner. A failure is reported.
    bool Open(CDspEngine& dsp, CEngineClient& client, std::string_view productKey);

    // While the client and the DSP engine still exist. Does nothing unless the engine is open.
    void Close();

    // These five take the lock themselves.

    // The DSP engine's internal rate has changed. Silences every part.
    void SetSampleRate(int rate);

    // Back to the power-on state, but for the user's options and the control change map.
    void Reset();

    // The last step of start-up and of a reset: every part takes the program that the power-on ensemble
    // gives it, with that program's own settings whatever tone remain says.
    void ApplyPowerOnTemplate();

    void ResetBlockWaveCount();
    void FlushDirtyParts();

    // Voices.

    // The polyphony limit less the waves that sound; below 0 just after the limit was lowered.
    int GetFreeVoiceCount() const;

    // As many waves as the limit allows have started in this block; more would only steal each other.
    bool IsBlockFullOfStarts() const { return m_wavesStarted >= m_system.GetMaxVoices(); }

    // A voice for a note of so many waves, stealing as many as the limit requires. The voice is still in its
    // old list. Null when there is no room to be had.
    CVoice* AllocateVoice(int waves);

    void ResetVoice(int voice) override { m_voices[voice].Reset(); }

    // Gives a channel to the first part that is switched off. False when there is none.
    bool AssignChannelToFreePart(int channel);

    // The engine-wide listeners. These need no lock.
    bool AddListener(CMidiReceiver* receiver) { return m_listeners.Add(receiver); }
    void RemoveListener(CMidiReceiver* receiver) { m_listeners.Remove(receiver); }
    void NotifyParameterChanged(ParamId code);
    void NotifyRhythmNotePlayed(int part, int note, int velocity);
    void NotifyKeyStateChanged(int part, bool on, int note);

    CSystemParam& GetSystem() { return m_system; }
    CPartArray& GetParts() { return m_parts; }
    CPart& GetPart(int index) { return m_parts[index]; }
    CMidiChannelArray& GetChannels() { return m_channels; }
    CMidiDispatcher& GetDispatcher() { return m_dispatcher; }
    CListenerList& GetListeners() { return m_listeners; }
    CControlChangeMap& GetControlChangeMap() { return m_controlChangeMap; }
    CVoiceList& GetFreeList() { return m_freeVoices; }
    CNoise& GetNoise() { return m_noise; }

    // While the engine is open.
    CDspEngine& GetDsp() const { return *m_dsp; }
    CEngineClient& GetClient() const { return *m_client; }
    const CSoundData& GetSoundData() const { return m_soundData; }
    CPatchBank& GetPatchBank() const { return m_soundData.GetPatchBank(); }

private:
    CDspEngine* m_dsp = nullptr;
    CEngineClient* m_client = nullptr;  // null unless open
    CSoundData m_soundData;

    CSystemParam m_system{*this};
    CControlChangeMap m_controlChangeMap;
    CListenerList m_listeners;
    CMidiDispatcher m_dispatcher;
    CMidiChannelArray m_channels;
    CPartArray m_parts;

    std::array<CVoice, kSlotCount> m_voices;
    CVoiceList m_freeVoices;
    int m_wavesStarted = 0;  // in this block
    CNoise m_noise;
};

}  // namespace tessavilan
