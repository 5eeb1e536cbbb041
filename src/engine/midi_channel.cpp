/*
 * Records a channel's notes and controllers and relays its messages to the listeners. Recording
 * goes on with nobody listening, so that a part joining late can be given the bank select it
 * missed. Controllers for parameter numbers take another path: selectors are remembered, and data
 * entry turns them into an RPN or NRPN call. The array keeps a receiver on one channel by removing
 * it everywhere before adding it.
 */
#include "engine/midi_channel.h"

#include "engine/synth_engine.h"

namespace tessavilan {

void CMidiChannel::Init(int index, CSynthEngine& engine) {
    m_index = index;
    m_engine = &engine;
    m_active = false;
    ResetParameterNumber();
    m_state.Reset();
}

void CMidiChannel::OnNoteOn(int note, int velocity) {
    ++m_state.noteCounts[note];
    CBroadcastGuard(m_listeners).BroadcastNoteOn(note, velocity);
}

void CMidiChannel::OnNoteOff(int note, int velocity) {
    // A note-off without a counted note-on is dropped, so no more note-offs are passed on than
    // note-ons.
    if (m_state.noteCounts[note] > 0) {
        --m_state.noteCounts[note];
        CBroadcastGuard(m_listeners).BroadcastNoteOff(note, velocity);
    }
}

void CMidiChannel::OnProgramChange(int program) {
    // The part has to join before the broadcast below opens, as a listener added during a
    // broadcast does not hear it.
    if (m_listeners.GetCount() == 0) {
        // The part that takes the channel has missed its bank select.
        m_engine->AssignChannelToFreePart(m_index);
        // These repeat the stored values. They go out ahead of the program change because a bank
        // select takes effect with the program change that follows it.
        OnControlChange(kCcBankMsb, m_state.controllers[kCcBankMsb]);
        OnControlChange(kCcBankLsb, m_state.controllers[kCcBankLsb]);
    }
    CBroadcastGuard(m_listeners).BroadcastProgramChange(program);
}

void CMidiChannel::OnControlChange(int controller, int value) {
    m_state.controllers[controller] = static_cast<uint8_t>(value);
    CBroadcastGuard(m_listeners).BroadcastControlChange(controller, value);
}

void CMidiChannel::OnRpn(int numberMsb, int numberLsb, int value, bool isMsb) {
    CBroadcastGuard(m_listeners).BroadcastRpn(numberMsb, numberLsb, value, isMsb);
}

void CMidiChannel::OnNrpn(int numberMsb, int numberLsb, int value, bool isMsb) {
    CBroadcastGuard(m_listeners).BroadcastNrpn(numberMsb, numberLsb, value, isMsb);
}

void CMidiChannel::OnPitchBend(int value) {
    CBroadcastGuard(m_listeners).BroadcastPitchBend(value);
}

void CMidiChannel::OnChannelPressure(int value) {
    CBroadcastGuard(m_listeners).BroadcastChannelPressure(value);
}

void CMidiChannel::OnReservedA(int first, int second) {
    CBroadcastGuard(m_listeners).BroadcastReservedA(first, second);
}

void CMidiChannel::OnReservedB(int value) {
    CBroadcastGuard(m_listeners).BroadcastReservedB(value);
}

void CMidiChannel::OnControllerSeen(int channel, int controller) {
    if (controller >= 0 && controller < kCcAllSoundOff) {
        // This goes to the engine-wide listeners, not to those of the channel.
        CBroadcastGuard(m_engine->GetListeners()).BroadcastControllerSeen(channel, controller);
    }
}

bool CMidiChannel::ReceiveParameterController(int controller, int value) {
    switch (controller) {
        case kCcDataEntryMsb:
        // Data entry returns early, so the mode stays as the last selector set it.
        case kCcDataEntryLsb: EnterData(value, controller == kCcDataEntryMsb); return true;
        case kCcNrpnLsb: m_nrpnLsb = value; break;
        case kCcNrpnMsb: m_nrpnMsb = value; break;
        case kCcRpnLsb: m_rpnLsb = value; break;
        case kCcRpnMsb: m_rpnMsb = value; break;
        default: return false;
    }
    // The latest selector decides where data goes: controllers 101 = 0, 100 = 1 and 6 = 64 end in
    // OnRpn(0, 1, 64, true).
    m_rpnMode = controller == kCcRpnLsb || controller == kCcRpnMsb;
    return true;
}

void CMidiChannel::ResetParameterNumber() {
    m_rpnMode = false;
    m_rpnLsb = m_rpnMsb = m_nrpnLsb = m_nrpnMsb = kNoNumber;
}

void CMidiChannel::EnterData(int value, bool isMsb) {
    if (m_rpnMode) {
        // The value 127 doubles as "no number", so the MIDI null number 127/127 turns data entry
        // off. An RPN with any MSB but 0 is ignored.
        if (m_rpnMsb == 0 && m_rpnLsb != kNoNumber) {
            OnRpn(m_rpnMsb, m_rpnLsb, value, isMsb);
        }
    } else if (m_nrpnMsb != kNoNumber || m_nrpnLsb != kNoNumber) {
        // One chosen half is enough here; the other goes out as 127.
        OnNrpn(m_nrpnMsb, m_nrpnLsb, value, isMsb);
    }
}

void CMidiChannelArray::InitChannels(CSynthEngine& engine) {
    for (int index = 0; index < kMidiChannelCount; ++index) {
        m_channels[index].Init(index, engine);
    }
}

void CMidiChannelArray::AddListener(CMidiReceiver* receiver, int channel) {
    // The receiver also leaves the channel it is being added to, so adding it again moves it to
    // the end of that list.
    RemoveListener(receiver);
    m_channels[channel].GetListeners().Add(receiver);
}

void CMidiChannelArray::RemoveListener(CMidiReceiver* receiver) {
    for (CMidiChannel& channel : m_channels) {
        channel.GetListeners().Remove(receiver);
    }
}

int CMidiChannelArray::FindFreeChannel() {
    for (int index = 0; index < kMidiChannelCount; ++index) {
        if (m_channels[index].GetListeners().GetCount() == 0) {
            return index;
        }
    }
    return -1;
}

}  // namespace tessavilan
