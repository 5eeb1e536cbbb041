/*
 * Splits a short MIDI message into channel, kind and data bytes and calls the matching operation
 * of that channel. Control changes pass down a chain where the first taker wins: learning, the
 * control change map, bank-select mode, parameter numbers, and last the plain controller. One
 * taken by learning or by the map is therefore not stored in the channel's state.
 */
#include "engine/midi_dispatcher.h"

#include "engine/control_change_map.h"
#include "engine/engine_client.h"
#include "engine/midi_channel.h"
#include "engine/synth_engine.h"

namespace tessavilan {
namespace {

// In bank-select mode controller 0 counts through the preset banks and then through the user banks.
constexpr int kPresetBankCount = 7;

}  // namespace

void CMidiDispatcher::Init(CMidiChannelArray& channels, CSynthEngine& engine) {
    m_channels = &channels;
    m_engine = &engine;
}

void CMidiDispatcher::ReceiveShortMessage(int status, int data1, int data2) {
    const int index = ChannelOfStatus(status);
    CMidiChannel& channel = (*m_channels)[index];
    channel.MarkActive();

    const MidiStatus kind = StatusKindOf(status);
    data1 &= 0xFF;
    // A message with one data byte gets 0 as its second, so leftovers there cannot fail the range
    // check below.
    data2 &= CountDataBytes(kind) == 2 ? 0xFF : 0;
    if (data1 > kMidiValueMax || data2 > kMidiValueMax) {
        return;
    }
    switch (kind) {
        case kMidiNoteOn:
            if (data2 > 0) {
                channel.OnNoteOn(data1, data2);
            } else {
                // In MIDI a note-on with velocity 0 is a note-off, and it has no release velocity
                // of its own.
                channel.OnNoteOff(data1, kDefaultReleaseVelocity);
            }
            break;
        case kMidiNoteOff: channel.OnNoteOff(data1, data2); break;
        case kMidiControlChange: ReceiveControlChange(index, data1, data2); break;
        case kMidiProgramChange: channel.OnProgramChange(data1); break;
        case kMidiChannelPressure: channel.OnChannelPressure(data1); break;
        // The second byte is the upper half: bytes 0 and 64 give 64 * 128 + 0 = 8192, the centre.
        case kMidiPitchBend: channel.OnPitchBend(data2 * kMidiValueCount + data1); break;
        default: break;
    }
}

void CMidiDispatcher::ReceiveControlChange(int index, int controller, int value) {
    CMidiChannel& channel = (*m_channels)[index];
    const CControlChangeMap& map = m_engine->GetControlChangeMap();

    if (map.IsLearning() && CControlChangeMap::IsMappable(controller)) {
        channel.OnControllerSeen(index, controller);
    } else if (const ParamId code = map.Get(index, controller); code != kNoParam) {
        // Data entry and the number selectors can be mapped too, and a bound one no longer selects
        // or enters a parameter number.
        m_engine->GetClient().OnMappedController(code, value);
    } else if (controller == kCcBankMsb && map.IsBankSelectMode()) {
        // Value 3 becomes MSB 0 and LSB 3; value 9 becomes MSB 1 and LSB 2.
        const bool user = value >= kPresetBankCount;
        channel.OnControlChange(kCcBankMsb, user ? 1 : 0);
        channel.OnControlChange(kCcBankLsb, user ? value - kPresetBankCount : value);
    } else if (!channel.ReceiveParameterController(controller, value)) {
        channel.OnControlChange(controller, value);
    }
}

}  // namespace tessavilan
