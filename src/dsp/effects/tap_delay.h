#pragma once

#include <cstdint>

#include "dsp/effects/effect_algorithm.h"
#include "dsp/effects/first_order.h"

namespace tessavilan {

// Three echoes from one line; the center one is damped and fed back.
//
//     send -->(+)--> line ----------------+--> left tap, center tap, right tap
//              ^                          |
//              +--- feedback, damping ----+ center
//
// Under its unit's lock.
class CTapDelay final : public CEffectAlgorithm {
public:
    CTapDelay();

    void Configure(int sampleRate) override;
    void ClearMemory() override { m_damping.Clear(); }
    void Process(const EffectPass& pass) override;

private:
    struct Tap {
        uint32_t position = 0;
        float gain = 0;
    };

    template <class Lanes>
    void Run(const EffectPass& pass);

    Tap m_center;
    Tap m_left;
    Tap m_right;
    float m_feedback = 0;
    FirstOrderFilter m_damping;
};

}  // namespace tessavilan
