#include "dsp/effects/chorus.h"

#include <cmath>

#include "dsp/effects/effect_curves.h"
#include "dsp/effects/effect_kernel.h"

namespace tessavilan {
namespace {

enum class FilterShape { Off, LowPass, HighPass };

constexpr int kOppositePhase = 90;  // The setting for 180 degrees.

constexpr EffectParamBlock kDefaults = {{7, 75, 11, kOppositePhase, 0, 0, 7}};
constexpr EffectFieldRange kRanges[] = {
    {0, 127},             // Rate
    {0, 127},             // Depth
    {0, 127},             // Feedback
    {0, kOppositePhase},  // Phase
    {0, 127},             // PreDelay
    {0, 2},               // FilterType
    {0, kNoDamping - 1},  // Cutoff
};

constexpr uint32_t kHalfCycle = uint32_t{1} << 31;

// 0.05 to 5 Hz, on to 7 Hz and on to 11 Hz, in ever wider steps.
double RateInHz(int setting) {
    return setting < 100   ? 0.05 * (setting + 1)
           : setting < 120 ? 5 + 0.1 * (setting - 99)
                           : 7 + 0.5 * (setting - 119);
}

// The width of the sweep in Q15 frames: an exponential curve from nothing to 12.4 ms.
uint32_t SweepWidth(int setting, int sampleRate) {
    constexpr double kWidestSweep = 6352;  // Steps at 32,000 Hz.
    constexpr uint32_t kStep = 2047;       // About a sixteenth of a frame.
    const int steps = static_cast<int>(std::round(kWidestSweep * (std::exp2(setting / 127.0) - 1)));
    return ScaleToRate(steps, sampleRate) * kStep;
}

// Steps of about two degrees.
uint32_t PhaseOffset(int setting) {
    constexpr uint32_t kStep = kHalfCycle / 16384 * 176;
    return setting == kOppositePhase ? kHalfCycle : setting * kStep;
}

FirstOrder DesignFilter(FilterShape shape, int cutoff, int sampleRate) {
    switch (shape) {
        case FilterShape::LowPass: return ShelfQ15(kThirdOctaves[cutoff], sampleRate, 1, 0);
        case FilterShape::HighPass: return ShelfQ15(kThirdOctaves[cutoff], sampleRate, 0, 1);
        case FilterShape::Off: break;
    }
    return {};
}

}  // namespace

CChorus::CChorus() : CEffectAlgorithm(kDefaults, kRanges) {}

void CChorus::Configure(int sampleRate) {
    using enum ChorusField;
    const EffectParamBlock& params = GetParameters();
    m_increment = static_cast<uint32_t>(std::round(2.0 * kHalfCycle * RateInHz(params[Rate]) / sampleRate));
    m_rightPhaseOffset = PhaseOffset(params[Phase]);
    m_depth = SweepWidth(params[Depth], sampleRate);
    m_preDelay = PreDelayFrames(params[PreDelay], sampleRate);
    m_feedback = EffectLevelGain(params[Feedback]);
    m_filter.design = DesignFilter(static_cast<FilterShape>(params[FilterType]), params[Cutoff], sampleRate);
}

void CChorus::ClearMemory() {
    m_filter.Clear();
    m_phase = 0;
}

void CChorus::Process(const EffectPass& pass) {
    RunKernel(pass.form, [&]<class Lanes>() { Run<Lanes>(pass); });
}

// The sweep goes on unheard.
void CChorus::SkipBlock() {
    m_phase += kBlockFrames * m_increment;
}

template <class Lanes>
void CChorus::Run(const EffectPass& pass) {
    CRingCursor ring(pass.ring);
    CQuadRamp<Lanes> inputGain(pass.input), outputGain(pass.output), sendGain(pass.reverbSend);
    FirstOrderFilter filter = m_filter;
    uint32_t phase = m_phase;
    // In a local: the compiler cannot tell that the floats written to the ring are not this one.
    const float feedback = m_feedback;

    ForEachQuad<Lanes>(pass.bus, [&](BusQuad<Lanes>& bus) {
        // A tap may be only one frame behind the input that it feeds.
        QuadSamples input(bus.chorusSend), gain(inputGain.Next()), leftTap, rightTap;
#pragma GCC unroll 4
        for (int frame = 0; frame < kQuadFrames; ++frame) {
            leftTap[frame] = ReadTap(ring, phase);
            rightTap[frame] = ReadTap(ring, phase + m_rightPhaseOffset);
            ring.Write(0, filter((leftTap[frame] * feedback + input[frame]) * gain[frame]));
            ring.Advance(1);
            phase += m_increment;
        }

        const Lanes left = leftTap.ToLanes<Lanes>(), right = rightTap.ToLanes<Lanes>();
        const Lanes level = outputGain.Next();
        bus.left += left * level;
        bus.right += right * level;
        bus.reverbSend += (left + right) * sendGain.Next();
    });

    m_filter = filter;
    m_phase = phase;
}

// Linear interpolation, at the distance that the triangle has reached.
float CChorus::ReadTap(const CRingCursor& ring, uint32_t phase) const {
    constexpr int kFractionBits = 20;
    constexpr uint32_t kOneFrame = 1 << kFractionBits;
    const uint32_t triangle = phase <= kHalfCycle ? phase : 0 - phase;  // Q31
    const auto sweep = static_cast<uint32_t>(uint64_t{triangle} * m_depth >> (31 + 15 - kFractionBits));

    const uint32_t position = m_preDelay + sweep / kOneFrame;
    const float fraction = static_cast<float>(sweep % kOneFrame) * (1.0f / kOneFrame);
    const float nearer = ring.Read(position);
    return nearer + (ring.Read(position + 1) - nearer) * fraction;
}

}  // namespace tessavilan
