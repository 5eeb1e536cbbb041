#pragma once

#include "dsp/effects/chorus.h"
#include "dsp/effects/send_effect.h"
#include "dsp/effects/tap_delay.h"

namespace tessavilan {

// The chorus/delay: takes the chorus send of bus 0 and adds to its left, its right and its reverb send.
// Any thread. CSendEffect has the operations that it shares with the reverb.
class CChorusUnit : public CSendEffect {
public:
    CChorusUnit();

    // Restores the defaults: switched on, the chorus, full level, nothing sent to the reverb. The first call
    // binds the stage; the engine's reset passes none.
    void Init(COutputStage* stage);

    // 0 to 127, linear.
    void SetReverbSendLevel(int level) { EditLevel(m_reverbSendLevel, level); }
    int GetReverbSendLevel() const { return Locked(m_reverbSendLevel); }

    // The selected fields of the present type, heard at once. Marks the unit edited unless `quiet`.
    void SetParameters(const EffectParamBlock& block, EffectFieldMask mask, bool quiet);

    // The whole block of the present type, heard after a restart.
    void SetParameterBlock(const EffectParamBlock& block);

private:
    CChorus m_chorus;
    CTapDelay m_delay;
};

}  // namespace tessavilan
