/*
 * Runs a small reverb, or an echo made from the same network, on the reverb send and adds the
 * result to left and right. Configure turns the parameters into ring positions, a loop gain and
 * filter designs, and Process follows those positions frame by frame. A delay is the distance from
 * the position written to the one read, as the ring advances one frame at a time. The ring comes
 * with each pass; the object itself keeps only the history of its filters. Configure has to run
 * before Process, since the layout and gains start at zero.
 */
#include "dsp/effects/reverb_type1.h"

#include "dsp/effects/effect_curves.h"
#include "dsp/effects/effect_kernel.h"

namespace tessavilan {
namespace {

using Layout = CReverbType1::Layout;

// In frames at 32,000 Hz.
constexpr Layout kLayoutA = {
    .diffusers = {{{0, 323}, {324, 562}, {563, 705}, {706, 707}}},
    .loops = {{{{708, 953}, 954, 1780, {1781, 2286}, 2287, 3981},
               {{3982, 4248}, 4249, 5143, {5144, 5610}, 5611, 7175}}},
    .leftTaps = {705, 3228, 4398, 5871},
    .rightTaps = {705, 2569, 4745, 6479},
};
// The lines are longer here: the first diffuser takes 917 frames, 28.7 ms, against 323 frames,
// 10.1 ms, in kLayoutA.
constexpr Layout kLayoutB = {
    .diffusers = {{{0, 917}, {918, 1295}, {1296, 1406}, {1407, 1483}}},
    .loops = {{{{1484, 2149}, 2150, 4063, {4064, 4877}, 4878, 7217},
               {{7218, 7960}, 7961, 10097, {10098, 10879}, 10880, 13128}}},
    .leftTaps = {2627, 5462, 8494, 11441},
    .rightTaps = {3699, 6772, 9690, 12700},
};
// Position 4963 is both the end of the first loop's line and the start of its inner all-pass, so
// it must be read before it is written. The taps at 16065 and 16383 lie beyond the second loop's
// end at 16014 and pick up older samples that are still in the ring.
constexpr Layout kLayoutC = {
    .diffusers = {{{0, 523}, {524, 863}, {864, 1080}, {1081, 2432}}},
    .loops = {{{{2433, 3426}, 3427, 4963, {4963, 5598}, 5599, 8937},
               {{8938, 10166}, 10167, 13115, {13116, 14661}, 14662, 16014}}},
    .leftTaps = {4533, 7913, 13893, 16383},
    .rightTaps = {5168, 8568, 16065, 15645},
};

// All that is left is a line from position 8, closed by the second loop; the time places its end and the
// taps.
constexpr Layout kEchoLayout = {
    .diffusers = {{{0, 1}, {2, 3}, {4, 5}, {6, 7}}},
    .loops = {{{}, {.entryAllPass = {8, 0}}}},
};

// A reverb has fixed lengths and takes its loop gain from the time. The echoes take their length
// from the time and their gain from the delay feedback.
enum class Kind { Reverb, Echo, PanningEcho };

struct Character {
    Kind kind;
    const Layout& layout;
    float inputLevel;
    int inputDamping;  // A setting of DampingLowPass.
};

constexpr int kDampingAt2500Hz = 11;
constexpr int kDampingAt3150Hz = 12;

// Indexed by the Character parameter, so a new order would change what existing settings select.
// Each reverb layout comes twice, first with a damped input, then without.
constexpr Character kCharacters[] = {
    {Kind::Reverb, kLayoutA, 0.125f, kDampingAt2500Hz}, {Kind::Reverb, kLayoutA, 0.125f, kNoDamping},
    {Kind::Reverb, kLayoutB, 0.25f, kDampingAt2500Hz},  {Kind::Reverb, kLayoutB, 0.25f, kNoDamping},
    {Kind::Reverb, kLayoutC, 0.25f, kDampingAt3150Hz},  {Kind::Reverb, kLayoutC, 0.25f, kNoDamping},
    {Kind::Echo, kEchoLayout, 0.25f, kNoDamping},       {Kind::PanningEcho, kEchoLayout, 0.25f, kNoDamping},
};

// Character 5 is kLayoutC with an undamped input. Time 99 gives a loop gain of 99 * 192 / 32768 =
// 0.58, and the delay feedback has no effect on it.
constexpr EffectParamBlock kDefaults = {{5, 99, 15, 0}};
constexpr EffectFieldRange kRanges[] = {
    {0, std::size(kCharacters) - 1},  // Character
    {0, 127},                         // Time
    {0, kNoDamping},                  // Filter
    {0, 127},                         // DelayFeedback
};

constexpr float kReverbAllPassGain = 0.5f;

// The loop gain, in Q15, for each step of the time or of the delay feedback.
constexpr int kGainPerTimeStep = 192;
// The top setting gives 127 * 256 = 32512, a gain of 0.992, so this factor stays below 1. For the
// time the top is 24384, or 0.744.
constexpr int kGainPerFeedbackStep = 256;

// At 32,000 Hz: 3.5 ms for each step of the time.
constexpr int kEchoFramesPerStep = 112;
// The line starts at position 8, so at time 0 it is 22 - 8 = 14 frames long.
constexpr int kShortestEcho = 22;

// Works on its own copy, so the tables stay as they are. Positions are scaled rather than lengths:
// equal ones, such as the two at 4963 in kLayoutC, stay equal at the new rate.
Layout ScaleLayout(Layout layout, int sampleRate) {
    const auto scale = [sampleRate](auto&... positions) {
        ((positions = ScaleToRate(static_cast<int>(positions), sampleRate)), ...);
    };
    for (DelayLine& line : layout.diffusers) {
        scale(line.write, line.read);
    }
    for (CReverbType1::Loop& loop : layout.loops) {
        scale(loop.entryAllPass.write, loop.entryAllPass.read, loop.start, loop.innerInput);
        scale(loop.innerAllPass.write, loop.innerAllPass.read, loop.innerOutput, loop.end);
    }
    for (size_t tap = 0; tap < layout.leftTaps.size(); ++tap) {
        scale(layout.leftTaps[tap], layout.rightTaps[tap]);
    }
    return layout;
}

float SumTaps(const CRingCursor& ring, const std::array<uint32_t, 4>& taps) {
    return ring.Read(taps[0]) + ring.Read(taps[1]) + ring.Read(taps[2]) + ring.Read(taps[3]);
}

}  // namespace

CReverbType1::CReverbType1() : CEffectAlgorithm(kDefaults, kRanges) {}

void CReverbType1::Configure(int sampleRate) {
    const EffectParamBlock& params = GetParameters();
    const Character& character = kCharacters[params[Reverb1Field::Character]];
    const int time = params[Reverb1Field::Time];

    Layout layout = character.layout;
    if (character.kind == Kind::Reverb) {
        m_allPassGain = kReverbAllPassGain;
        m_feedback = FromQ15(time * kGainPerTimeStep);
    } else {
        // At gain 0 an all-pass is a plain delay, so the diffusers merely hand the signal on.
        m_allPassGain = 0;
        m_feedback = FromQ15(params[Reverb1Field::DelayFeedback] * kGainPerFeedbackStep);
        // For time 99 the end is at 22 + 11088 = 11110 and halfway is at 22 + 5544 = 5566.
        const uint32_t echo = kShortestEcho + time * kEchoFramesPerStep;
        const uint32_t halfway = kShortestEcho + time * kEchoFramesPerStep / 2;
        layout.loops[1].end = echo;
        layout.leftTaps.fill(echo);
        // The panning echo is heard on the right halfway down the line and on the left at its end.
        // The feedback leaves from the end, so the repeats alternate.
        layout.rightTaps.fill(character.kind == Kind::PanningEcho ? halfway : echo);
    }
    // Scaled last, because the echo positions are set in frames at 32,000 Hz, like the tables.
    m_layout = ScaleLayout(layout, sampleRate);

    m_inputLevel = character.inputLevel;
    // Without damping the input is scaled by 32764 / 32768, just under 1, and not filtered.
    m_inputLowPass.design = character.inputDamping == kNoDamping
                                ? FirstOrder{FromQ15(kQ15CoarseMax), 0, 0}
                                : DampingLowPass(character.inputDamping, sampleRate);
    for (FirstOrderFilter& lowPass : m_loopLowPasses) {
        lowPass.design = DampingLowPass(params[Reverb1Field::Filter], sampleRate);
    }
}

void CReverbType1::ClearMemory() {
    m_inputLowPass.Clear();
    for (FirstOrderFilter& lowPass : m_loopLowPasses) {
        lowPass.Clear();
    }
}

void CReverbType1::Process(const EffectPass& pass) {
    RunKernel(pass.form, [&]<class Lanes>() { Run<Lanes>(pass); });
}

template <class Lanes>
void CReverbType1::Run(const EffectPass& pass) {
    CRingCursor ring(pass.ring);
    CQuadRamp<Lanes> inputGain(pass.input), outputGain(pass.output);
    CQuadFilter<Lanes> inputLowPass(m_inputLowPass);
    const Lanes inputLevel = Lanes::Splat(m_inputLevel);
    // The second gain follows from the first: 0.5 gives 0.75 for a reverb, and 0 gives 1 for an
    // echo.
    const AllPassGains<float> gains = {m_allPassGain, 1 - m_allPassGain * m_allPassGain};

    const auto diffuse = [&](float signal) {
        signal = ring.AllPass(m_layout.diffusers[0], gains, signal);
        signal = ring.AllPass(m_layout.diffusers[1], gains, signal);
        signal = ring.AllPass(m_layout.diffusers[2], gains, signal);
        return ring.Delay(m_layout.diffusers[3], signal);  // AP4's gain is always 0.
    };
    // One frame of one loop. The end is read before the loop writes anything. The inner input is
    // an argument, so it is fetched before the inner all-pass writes, as the shared position in
    // kLayoutC requires.
    const auto circulate = [&](const Loop& loop, FirstOrderFilter& lowPass, float signal) {
        signal += m_feedback * lowPass(ring.Read(loop.end));
        ring.Write(loop.start, ring.AllPass(loop.entryAllPass, gains, signal));
        ring.Write(loop.innerOutput, ring.AllPass(loop.innerAllPass, gains, ring.Read(loop.innerInput)));
    };

    ForEachQuad<Lanes>(pass.bus, [&](BusQuad<Lanes>& bus) {
        // The layouts pass samples from one element to the next within a frame or two.
        QuadSamples input(inputLowPass(bus.reverbSend * inputGain.Next() * inputLevel)), left, right;
        for (int frame = 0; frame < kQuadFrames; ++frame) {
            const float diffused = diffuse(input[frame]);
            circulate(m_layout.loops[0], m_loopLowPasses[0], diffused);
            circulate(m_layout.loops[1], m_loopLowPasses[1], diffused);
            // Both loops have written this frame by now. The ring may advance only after the taps
            // are read, or they would be a frame off.
            left[frame] = SumTaps(ring, m_layout.leftTaps);
            right[frame] = SumTaps(ring, m_layout.rightTaps);
            ring.Advance(1);
        }

        // Taken once per quad, like the input gain, so both ramps keep step with the frames.
        const Lanes level = outputGain.Next();
        bus.left += left.ToLanes<Lanes>() * level;
        bus.right += right.ToLanes<Lanes>() * level;
    });
}

}  // namespace tessavilan
