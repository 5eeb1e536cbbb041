#include "plugin/host_link.h"

#include "engine/midi.h"

namespace tessavilan {

void CHostLink::SendControlChange(int channel, int controller, int value) {
    VstMidiEvent event{.midiData = {static_cast<uint8_t>(kMidiControlChange + channel),
                                    static_cast<uint8_t>(controller), static_cast<uint8_t>(value)},
                       .noteOffVelocity = kDefaultReleaseVelocity};
    // Hosts declare a list with room for two events, and may copy it whole.
    struct {
        VstEvents head;
        VstMidiEvent* events[2];
    } list{{.numEvents = 1}, {&event}};
    m_host(&m_effect, HostOpcode::ProcessEvents, 0, 0, &list, 0.0f);
}

void CHostLink::WantEvents() {
    m_host(&m_effect, HostOpcode::WantEvents, 0, 1, nullptr, 0.0f);
}

}  // namespace tessavilan
