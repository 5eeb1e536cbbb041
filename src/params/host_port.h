#pragma once

namespace tessavilan {

// The way back to the host, on which panel operations travel so that a sequencer can record them.
// Called on the thread that changed a parameter, never under the DSP engine lock.
class CHostPort {
public:
    // Channel 0..15, controller 1..119, value 0..127.
    virtual void SendControlChange(int channel, int controller, int value) = 0;

protected:
    ~CHostPort() = default;
};

}  // namespace tessavilan
