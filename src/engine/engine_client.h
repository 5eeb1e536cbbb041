#pragma once

#include "engine/param_id.h"

namespace tessavilan {

// What the synth engine needs of the parameter facade above it.
class CEngineClient {
public:
    // A controller that the control change map binds to `id` has arrived with a 7-bit value.
    // Audio thread, under the DSP engine's lock.
    virtual void OnMappedController(ParamId id, int midiValue) = 0;

    // Applies the power-on ensemble template without notifying: the last step of start-up and of a reset.
    // Any thread, under the DSP engine's lock.
    virtual void ApplyPowerOnTemplate() = 0;

    // An engine that opened is closing: the user's options are to be saved. Under no lock.
    virtual void OnEngineClosing() = 0;

protected:
    ~CEngineClient() = default;
};

}  // namespace tessavilan
