#pragma once

#include "params/host_port.h"
#include "plugin/vst2.h"

namespace tessavilan {

// The instance's way back to its host. Any thread: the host is called on the caller's.
class CHostLink final : public CHostPort {
public:
    CHostLink(AEffect& effect, audioMasterCallback host) : m_effect(effect), m_host(host) {}

    void SendControlChange(int channel, int controller, int value) override;

    // Older hosts deliver no MIDI until they are asked to.
    void WantEvents();

private:
    AEffect& m_effect;
    audioMasterCallback m_host;
};

}  // namespace tessavilan
