#pragma once

#include <algorithm>

#include "dsp/effects/effect_kernel.h"
#include "dsp/effects/tank_reverb.h"

// The audio-rate half of CTankReverb, for the kernels of its types.

namespace tessavilan {

// The all-passes of the tank itself have a negative gain.
template <LaneType Lanes>
AllPassGains<Lanes> MakeAllPassGains(int gainQ15) {
    const int through = std::min(kQ15Max, kQ15One - gainQ15 * gainQ15 / kQ15One);
    return {Lanes::Splat(FromQ15(gainQ15)), Lanes::Splat(FromQ15(through))};
}

// A branch's three damping filters, for one block.
template <LaneType Lanes>
class CQuadDamping {
public:
    explicit CQuadDamping(std::array<FirstOrderFilter, 3>& filters)
        : m_lowShelf(filters[0]), m_highShelf(filters[1]), m_lowPass(filters[2]) {}

    Lanes operator()(Lanes input) { return m_lowPass(m_highShelf(m_lowShelf(input))); }

private:
    CQuadFilter<Lanes> m_lowShelf;
    CQuadFilter<Lanes> m_highShelf;
    CQuadFilter<Lanes> m_lowPass;
};

// What the two chains of input diffusers put out.
template <LaneType Lanes>
struct EarlySound {
    Lanes a;
    Lanes b;
};

// `tank(ring, input)` runs both branches for a quad of the pre-delayed input and returns the EarlySound.
template <class Lanes, class Tank>
void CTankReverb::RunTank(const EffectPass& pass, float earlyGain, Tank tank) {
    constexpr size_t kTaps = TankNetwork::kTapsPerSide;
    CRingCursor ring(pass.ring);
    CQuadRamp<Lanes> inputGain(pass.input), outputGain(pass.output);
    CQuadFilter<Lanes> leftHighCut(m_left.highCut), rightHighCut(m_right.highCut);
    Lanes leftGains[kTaps], rightGains[kTaps];
    for (size_t tap = 0; tap < kTaps; ++tap) {
        leftGains[tap] = Lanes::Splat(m_network.leftTaps[tap].gain);
        rightGains[tap] = Lanes::Splat(m_network.rightTaps[tap].gain);
    }

    ForEachQuad<Lanes>(pass.bus, [&](BusQuad<Lanes>& bus) {
        const EarlySound<Lanes> early = tank(ring, ring.Delay(m_preDelay, bus.reverbSend * inputGain.Next()));

        Lanes left = Lanes::Splat(earlyGain) * early.b;
        Lanes right = Lanes::Splat(earlyGain) * early.a;
#pragma GCC unroll 15
        for (size_t tap = 0; tap < kTaps; ++tap) {
            left += ring.Read<Lanes>(m_left.positions[tap]) * leftGains[tap];
            right += ring.Read<Lanes>(m_right.positions[tap]) * rightGains[tap];
        }
        ring.Advance(kQuadFrames);

        const Lanes level = outputGain.Next();
        bus.left += leftHighCut(left) * level;
        bus.right += rightHighCut(right) * level;
    });
}

}  // namespace tessavilan
