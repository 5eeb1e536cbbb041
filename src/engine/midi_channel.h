#pragma once

#include <array>
#include <atomic>

#include "engine/channel_state.h"
#include "engine/listener_list.h"

namespace tessavilan {

class CSynthEngine;

// One MIDI channel: keeps its state and passes each message on to the parts that receive it.
// Under the DSP engine lock; the activity flag from any thread.
class CMidiChannel : public CMidiReceiver {
public:
    void Init(int index, CSynthEngine& engine);

    void OnNoteOn(int note, int velocity) override;
    void OnNoteOff(int note, int velocity) override;
    void OnProgramChange(int program) override;
    void OnControlChange(int controller, int value) override;
    void OnRpn(int numberMsb, int numberLsb, int value, bool isMsb) override;
    void OnNrpn(int numberMsb, int numberLsb, int value, bool isMsb) override;
    void OnPitchBend(int value) override;
    void OnChannelPressure(int value) override;
    void OnReservedA(int first, int second) override;
    void OnReservedB(int value) override;
    void OnControllerSeen(int channel, int controller) override;

    // Takes the six controllers that select an RPN or NRPN and enter its data; false for any other.
    bool ReceiveParameterController(int controller, int value);
    void ResetParameterNumber();

    void MarkActive() { m_active.store(true, std::memory_order_relaxed); }

    // Whether a message has come since the last call.
    bool TakeActivity() { return m_active.exchange(false, std::memory_order_relaxed); }

    const CChannelState& GetState() const { return m_state; }
    CListenerList& GetListeners() { return m_listeners; }

private:
    static constexpr int kNoNumber = kMidiValueMax;

    void EnterData(int value, bool isMsb);

    CChannelState m_state;
    int m_index = 0;
    bool m_rpnMode = false;  // which kind of number was set last
    int m_rpnLsb = kNoNumber;
    int m_rpnMsb = kNoNumber;
    int m_nrpnLsb = kNoNumber;
    int m_nrpnMsb = kNoNumber;
    CListenerList m_listeners;
    CSynthEngine* m_engine = nullptr;
    std::atomic<bool> m_active = false;
};

// The 16 channels. Under the DSP engine lock.
class CMidiChannelArray {
public:
    void InitChannels(CSynthEngine& engine);

    CMidiChannel& operator[](int channel) { return m_channels[channel]; }

    // A receiver listens to one channel at most: adding it takes it off the others.
    void AddListener(CMidiReceiver* receiver, int channel);
    void RemoveListener(CMidiReceiver* receiver);

    void ResetParameterNumber(int channel) { m_channels[channel].ResetParameterNumber(); }

    // The first channel that nothing receives, or -1.
    int FindFreeChannel();

private:
    std::array<CMidiChannel, kMidiChannelCount> m_channels;
};

}  // namespace tessavilan
