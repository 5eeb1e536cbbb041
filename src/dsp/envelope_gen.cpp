#include "dsp/envelope_gen.h"

#include <algorithm>
#include <numbers>

#include "dsp/fitted_table.h"

namespace tessavilan {
namespace {

// Both curves are read with a 16-bit fraction, of which this is 1.
constexpr int kFullScale = 65535;
constexpr int kAttackSegments = 256;
constexpr int kOutputSegments = 128;

// The output curve is an exponential of this steepness, shifted to pass through 0: about 50 dB.
constexpr double kSteepness = 5.678;

double LevelToGain(double level) {
    return std::expm1(kSteepness * level) / std::expm1(kSteepness);
}

double GainToLevel(double gain) {
    return std::log1p(gain * std::expm1(kSteepness)) / kSteepness;
}

// Like every table of the engine that a library function computes, it is made at its first use: while the
// library loads, nothing is known yet of the processor.
const auto& OutputCurve() {
    static const auto curve = MakeFittedTable<float, kOutputSegments + 1>(
        [](int index) { return LevelToGain(static_cast<double>(index) / kOutputSegments); }, {{0, 0.0},
                                                                                              {1, 0.00015259},
                                                                                              {32, 0.0107576},
                                                                                              {64, 0.0552529},
                                                                                              {96, 0.239231},
                                                                                              {127, 0.956451},
                                                                                              {128, 1.0}});
    return curve;
}

// The level whose gain rises as a quarter of a sine, stopped a little short of its flat top.
const auto& AttackCurve() {
    static const auto curve = MakeFittedTable<uint16_t, kAttackSegments + 1>(
        [](int index) {
            constexpr double kLastAngle = 0.95 * std::numbers::pi / 2;
            return kFullScale * GainToLevel(std::sin(kLastAngle * index / kAttackSegments));
        },
        {{0, 0}, {1, 11670}, {64, 54513}, {128, 61526}, {192, 64588}, {255, 65495}, {256, kFullScale}});
    return curve;
}

float GetAttackProgress(int32_t step, int32_t steps) {
    const auto position = static_cast<int>(int64_t{step} * kFullScale / steps);
    const int index = position >> 8;
    const auto& curve = AttackCurve();
    const int level = curve[index] + ((curve[index + 1] - curve[index]) * (position & 255) >> 8);
    return static_cast<float>(level) / kFullScale;
}

}  // namespace

void CEnvelopeGen::Start(const EnvelopeShape& shape, EnvelopeMode mode, CBlockClock clock) {
    m_mode = mode;
    m_levels = shape.levels;
    for (int stage = 0; stage < EnvelopeShape::kStageCount; ++stage) {
        m_steps[stage] = std::max(clock.CountBlocks(shape.times[stage]), 1);
        m_increments[stage] = (m_levels[stage + 1] - m_levels[stage]) / static_cast<float>(m_steps[stage]);
    }
    m_stage = EnvelopeShape::kAttack;
    m_counter = 0;
    m_value = m_levels.front();
    m_holding = false;
    m_active = true;
}

void CEnvelopeGen::Release(float seconds, bool force, CBlockClock clock) {
    if (m_value == 0.0f && m_levels.back() == 0.0f) {
        m_active = false;
    } else if (m_mode == EnvelopeMode::Sustaining || force) {
        Redirect(EnvelopeShape::kRelease, clock.CountBlocks(seconds));
    }
}

bool CEnvelopeGen::ResumeFromRelease(float seconds, CBlockClock clock) {
    if (!m_active || m_stage != EnvelopeShape::kRelease) {
        return false;
    }
    Redirect(EnvelopeShape::kSecondDecay, clock.CountBlocks(seconds));
    return true;
}

// Heads from the present value for the end of a stage. With no steps the next one arrives there.
void CEnvelopeGen::Redirect(int stage, int32_t steps) {
    m_stage = stage;
    m_counter = 0;
    m_holding = false;
    m_steps[stage] = steps;
    if (steps > 0) {
        m_increments[stage] = (m_levels[stage + 1] - m_value) / static_cast<float>(steps);
    }
}

void CEnvelopeGen::Advance() {
    if (++m_counter > m_steps[m_stage]) {
        EnterNextStage();
    } else if (m_curved && m_stage == EnvelopeShape::kAttack) {
        m_value = m_levels[1] * GetAttackProgress(m_counter, m_steps[m_stage]);
    } else {
        m_value += m_increments[m_stage];
    }
}

void CEnvelopeGen::EnterNextStage() {
    m_counter = 0;
    m_value = m_levels[++m_stage];
    if (m_stage == EnvelopeShape::kRelease) {
        // With nothing to sustain and nowhere to go, a percussive envelope is over.
        m_active = m_value != 0.0f || m_levels.back() != 0.0f;
        m_holding = m_mode == EnvelopeMode::Sustaining;
    } else if (m_stage == EnvelopeShape::kStageCount) {
        m_active = false;
    }
}

// The sum of a stage's increments may overshoot 0 or 1 by a rounding error.
float CEnvelopeGen::GetCurvedOutput() const {
    constexpr int kSegmentSize = (kFullScale + 1) / kOutputSegments;
    const auto position = static_cast<int>(std::min(1.0f, std::max(0.0f, m_value)) * kFullScale);
    const int index = position / kSegmentSize;
    const float fraction = static_cast<float>(position % kSegmentSize) / kSegmentSize;
    const auto& curve = OutputCurve();
    return curve[index] + fraction * (curve[index + 1] - curve[index]);
}

}  // namespace tessavilan
