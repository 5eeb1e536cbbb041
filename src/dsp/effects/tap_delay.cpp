/*
 * Plays three taps of one delay line, with the center mixed into both sides and fed back through a
 * damping filter. Configure converts times, levels and feedback into positions and gains; Process
 * picks the lane type, and Run reads the echoes of each quad before it writes the new input and
 * advances the ring.
 */
#include "dsp/effects/tap_delay.h"

#include "dsp/effects/effect_curves.h"
#include "dsp/effects/effect_kernel.h"

namespace tessavilan {
namespace {

constexpr int kNoFeedback = 49;

constexpr EffectParamBlock kDefaults = {{600, 200, 400, kNoDamping, 59, 127, 127, 127}};
constexpr EffectFieldRange kRanges[] = {
    {200, 1000},           // TimeCenter, in ms
    {200, 1000},           // TimeLeft
    {200, 1000},           // TimeRight
    {0, kNoDamping},       // HfDamp
    {0, 2 * kNoFeedback},  // Feedback
    {0, 127},              // LevelCenter
    {0, 127},              // LevelLeft
    {0, 127},              // LevelRight
};

// -98% to +98% in steps of 2%, cut down to a multiple of 4 in Q15.
float FeedbackGain(int setting) {
    const int percent = 2 * (setting - kNoFeedback);
    // Integer division cuts toward zero, so settings equally far from 49 give opposite gains of
    // the same size: 59 stands for 20%, 39 for -20%.
    return FromQ15(kQ15CoarseMax * percent / 100 / 4 * 4);
}

}  // namespace

CTapDelay::CTapDelay() : CEffectAlgorithm(kDefaults, kRanges) {}

void CTapDelay::Configure(int sampleRate) {
    using enum DelayField;
    const EffectParamBlock& params = GetParameters();
    const auto tap = [&](DelayField time, DelayField level) {
        // Milliseconds to whole frames: 600 ms at 44,100 Hz is 26460.
        return Tap{static_cast<uint32_t>(params[time] * sampleRate / 1000), EffectLevelGain(params[level])};
    };
    m_center = tap(TimeCenter, LevelCenter);
    m_left = tap(TimeLeft, LevelLeft);
    m_right = tap(TimeRight, LevelRight);
    m_feedback = FeedbackGain(params[Feedback]);
    m_damping.design = DampingLowPass(params[HfDamp], sampleRate);
}

void CTapDelay::Process(const EffectPass& pass) {
    RunKernel(pass.form, [&]<class Lanes>() { Run<Lanes>(pass); });
}

template <class Lanes>
void CTapDelay::Run(const EffectPass& pass) {
    CRingCursor ring(pass.ring);
    CQuadRamp<Lanes> inputGain(pass.input), outputGain(pass.output), sendGain(pass.reverbSend);
    CQuadFilter<Lanes> damping(m_damping);
    const Lanes feedback = Lanes::Splat(m_feedback);
    const auto echo = [&](const Tap& tap) { return ring.Read<Lanes>(tap.position) * Lanes::Splat(tap.gain); };

    ForEachQuad<Lanes>(pass.bus, [&](BusQuad<Lanes>& bus) {
        const Lanes center = echo(m_center);
        const Lanes left = echo(m_left) + center;
        const Lanes right = echo(m_right) + center;
        // The center already carries its level gain, so LevelCenter also sets how strongly the
        // echoes repeat. The input gain covers the feedback as well: once it has faded to zero,
        // nothing more enters the line.
        ring.Write(0, (damping(center) * feedback + bus.chorusSend) * inputGain.Next());
        ring.Advance(kQuadFrames);

        const Lanes level = outputGain.Next();
        bus.left += left * level;
        bus.right += right * level;
        // Taken before the output level, so the unit's own level does not change this send. The
        // center counts twice, once from each side.
        bus.reverbSend += (left + right) * sendGain.Next();
    });
}

}  // namespace tessavilan
