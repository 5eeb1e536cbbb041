#pragma once

#include "dsp/effects/reverb_type1.h"
#include "dsp/effects/reverb_type23.h"
#include "dsp/effects/reverb_type4.h"
#include "dsp/effects/send_effect.h"

namespace tessavilan {

// The reverb: takes the reverb send of bus 0 and adds to its left and right.
// Any thread. CSendEffect has the operations that it shares with the chorus/delay.
class CReverbUnit : public CSendEffect {
public:
    CReverbUnit();

    // Restores the defaults: switched on, type 2, level 64. The first call binds the stage; the engine's
    // reset passes none.
    void Init(COutputStage* stage);

    // Stores the selected fields of the present type; with `apply` they are heard at once, but for type 1's
    // character, which takes a restart. Marks the unit edited unless `quiet`.
    void SetParameters(const EffectParamBlock& block, EffectFieldMask mask, bool apply, bool quiet);

    // The selected fields of the present type, heard after a restart. Marks the unit edited.
    void SetPendingParameters(const EffectParamBlock& block, EffectFieldMask mask);

private:
    CReverbType1 m_type1;
    CReverbType23 m_type2{0};
    CReverbType23 m_type3{1};
    CReverbType4 m_type4;
};

}  // namespace tessavilan
