#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "dsp/effects/delay_ring.h"
#include "dsp/effects/effect_algorithm.h"
#include "dsp/effects/first_order.h"

namespace tessavilan {

// The sizes of a tank, in frames at 48,000 Hz and the largest size setting.
struct TankNetwork {
    static constexpr size_t kMaxLines = 18;
    static constexpr size_t kTapsPerSide = 15;

    struct Tap {
        int line;
        int position;  // From the start of the line.
        float gain;
    };
    using Taps = std::array<Tap, kTapsPerSide>;

    std::array<int, kMaxLines> lengths;
    Taps leftTaps;
    Taps rightTaps;
};

// What the reverb types 2, 3 and 4 share: their parameters, and all that surrounds the tank.
//
//     send --> pre-delay --+--> diffusers A --> branch A
//                          |                      ^  |     a diffuser's output and 15 taps along the
//                          |                      |  v     branches --> high cut --> left, and so the right
//                          +--> diffusers B --> branch B
//
// Each branch is a chain of all-passes and lines, damped once, whose end feeds the start of the other.
// Under its unit's lock.
class CTankReverb : public CEffectAlgorithm {
public:
    void Configure(int sampleRate) override;
    void ClearMemory() override;

protected:
    // The low shelf, the high shelf and a fixed low-pass, in that order.
    using Damping = std::array<FirstOrderFilter, 3>;

    CTankReverb(const EffectParamBlock& defaults, const TankNetwork& network);
    ~CTankReverb() = default;

    // All-pass gains in Q15. An input diffuser's follows the density, up to `slope` at its highest setting. A
    // tank all-pass's follows the diffusion, but stays below the given fraction of the loop gain.
    int CalcDensityGain(int slope) const;
    int CalcDiffusionGain(int numerator, int denominator) const;

    // Runs a block around `tank`; see tank_kernel.h.
    template <class Lanes, class Tank>
    void RunTank(const EffectPass& pass, float earlyGain, Tank tank);

    std::array<DelayLine, TankNetwork::kMaxLines> m_lines;
    float m_loopGain = 0;
    float m_bypassGain = 0;  // Of the path around one loop gain in branch B: 1 less 95% of that gain.
    Damping m_dampingA;
    Damping m_dampingB;

private:
    struct Output {
        std::array<uint32_t, TankNetwork::kTapsPerSide> positions{};
        FirstOrderFilter highCut;
    };

    void CalcSizeTaps(int sampleRate);
    void CalcDamping(int sampleRate);

    const TankNetwork& m_network;
    DelayLine m_preDelay;
    Output m_left;
    Output m_right;
};

}  // namespace tessavilan
