#pragma once

#include "engine/param_id.h"

namespace tessavilan {

// Everything that the MIDI side tells a part, and everything that the engine tells the editor.
// Called under the DSP engine lock on whichever thread caused it, so a window may only post a message.
class CMidiReceiver {
public:
    virtual ~CMidiReceiver() = default;

    // From the list of a MIDI channel.
    virtual void OnNoteOn(int /*note*/, int /*velocity*/) {}
    virtual void OnNoteOff(int /*note*/, int /*velocity*/) {}
    virtual void OnProgramChange(int /*program*/) {}
    virtual void OnControlChange(int /*controller*/, int /*value*/) {}
    virtual void OnRpn(int /*numberMsb*/, int /*numberLsb*/, int /*value*/, bool /*isMsb*/) {}
    virtual void OnNrpn(int /*numberMsb*/, int /*numberLsb*/, int /*value*/, bool /*isMsb*/) {}
    virtual void OnPitchBend(int /*value*/) {}  // 14 bits
    virtual void OnChannelPressure(int /*value*/) {}
    virtual void OnReservedA(int /*first*/, int /*second*/) {
    }  // forwarded, but no message produces these two
    virtual void OnReservedB(int /*value*/) {}

    // From the engine-wide list.
    virtual void OnSystemChanged(int /*what*/) {}
    virtual void OnParameterChanged(ParamId /*code*/) {}
    virtual void OnRhythmNotePlayed(int /*part*/, int /*note*/, int /*velocity*/) {}
    virtual void OnControllerSeen(int /*channel*/, int /*controller*/) {}  // while the map is learning
    virtual void OnKeyStateChanged(int /*part*/, bool /*on*/, int /*note*/, int /*reserved*/) {}

    // Called on a part directly, never broadcast.
    virtual void OnParameterMessage(int /*type*/, int /*first*/, int /*second*/, int /*third*/) {}
};

}  // namespace tessavilan
