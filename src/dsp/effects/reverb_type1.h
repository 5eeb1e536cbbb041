#pragma once

#include <array>
#include <cstdint>

#include "dsp/effects/delay_ring.h"
#include "dsp/effects/effect_algorithm.h"
#include "dsp/effects/first_order.h"

namespace tessavilan {

// A compact reverb: four all-passes in series feed two damped loops of two all-passes each.
//
//     send --> low-pass --> AP1..AP4 --+-->(+)--> AP5 --> line --> AP7 --> line --+   loop 1
//                                      |    ^------- feedback, low-pass <---------+
//                                      +-->(+)--> AP6 --> line --> AP8 --> line --+   loop 2
//                                           ^------- feedback, low-pass <---------+
//
// Its character says where all that lies in the ring. The last two fold it up into a plain echo.
// Under its unit's lock.
class CReverbType1 final : public CEffectAlgorithm {
public:
    // Positions in the ring. They may coincide or overlap, so the order of reads and writes matters.
    struct Loop {
        DelayLine entryAllPass;
        uint32_t start;
        uint32_t innerInput;
        DelayLine innerAllPass;
        uint32_t innerOutput;
        uint32_t end;
    };
    struct Layout {
        std::array<DelayLine, 4> diffusers;
        std::array<Loop, 2> loops;
        std::array<uint32_t, 4> leftTaps;
        std::array<uint32_t, 4> rightTaps;
    };

    CReverbType1();

    void Configure(int sampleRate) override;
    void ClearMemory() override;
    void Process(const EffectPass& pass) override;

private:
    template <class Lanes>
    void Run(const EffectPass& pass);

    Layout m_layout{};
    float m_inputLevel = 0;
    float m_allPassGain = 0;
    float m_feedback = 0;
    FirstOrderFilter m_inputLowPass;
    std::array<FirstOrderFilter, 2> m_loopLowPasses;
};

}  // namespace tessavilan
