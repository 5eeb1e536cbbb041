#pragma once

#include "dsp/effects/tank_reverb.h"

namespace tessavilan {

// The tank of reverb type 4: three input diffusers in each branch, two tank all-passes in branch A and three
// in branch B. Under its unit's lock.
class CReverbType4 final : public CTankReverb {
public:
    CReverbType4();

    void Configure(int sampleRate) override;
    void Process(const EffectPass& pass) override;

private:
    template <class Lanes>
    void Run(const EffectPass& pass);

    // All-pass gains, in Q15.
    std::array<int, 3> m_diffuserGains{};
    int m_tankGain = 0;
};

}  // namespace tessavilan
