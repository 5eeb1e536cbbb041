#pragma once

#include "dsp/effects/tank_reverb.h"

namespace tessavilan {

// The tank of the reverb types 2 (set 0) and 3 (set 1, about twice as long): two input diffusers and three
// tank all-passes in each branch. Under its unit's lock.
class CReverbType23 final : public CTankReverb {
public:
    explicit CReverbType23(int set);

    void Configure(int sampleRate) override;
    void ClearMemory() override;
    void Process(const EffectPass& pass) override;

private:
    template <class Lanes>
    void Run(const EffectPass& pass);

    // All-pass gains, in Q15.
    int m_firstDiffuserGain = 0;
    int m_secondDiffuserGain = 0;
    int m_entryGain = 0;
    int m_tankGain = 0;

    // Lets the bass alone around one loop gain, so that it rings longer.
    FirstOrderFilter m_bass{{0.04477f, 0, 0.95522f}};
};

}  // namespace tessavilan
