#pragma once

#include <cstdint>

#include "dsp/effects/effect_algorithm.h"
#include "dsp/effects/first_order.h"

namespace tessavilan {

class CRingCursor;

// Two taps, left and right, that a triangle sweeps along one line; the left one is fed back.
//
//     send -->(+)--> filter --> line --+--> left tap, right tap
//              ^                       |
//              +--- feedback, left ----+
//
// Under its unit's lock.
class CChorus final : public CEffectAlgorithm {
public:
    CChorus();

    void Configure(int sampleRate) override;
    void ClearMemory() override;
    void Process(const EffectPass& pass) override;
    void SkipBlock() override;

private:
    template <class Lanes>
    void Run(const EffectPass& pass);
    float ReadTap(const CRingCursor& ring, uint32_t phase) const;

    // 2^32 is one cycle of the sweep.
    uint32_t m_phase = 0;
    uint32_t m_increment = 0;
    uint32_t m_rightPhaseOffset = 0;

    uint32_t m_depth = 0;     // Frames, in Q15.
    uint32_t m_preDelay = 0;  // Frames.
    float m_feedback = 0;
    FirstOrderFilter m_filter;
};

}  // namespace tessavilan
