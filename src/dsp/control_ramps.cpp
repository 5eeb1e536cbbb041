#include "dsp/control_ramps.h"

#include <algorithm>

namespace tessavilan {
namespace {

constexpr uint32_t kTopLevel = 0x7FFFFFFF;
constexpr int kTopCoarseLevel = 127;
constexpr int kCoarseLevelShift = 24;
constexpr float kInitialFadeSeconds = 0.1f;

constexpr uint32_t kLastPhase = 0xFFFFFFFF;

}  // namespace

void CFadeRamp::Init(CBlockClock clock) {
    *this = {};
    m_clock = clock;
    SetTime(kInitialFadeSeconds);
}

void CFadeRamp::SetLevel(int level) {
    m_running = false;
    m_level = static_cast<uint32_t>(std::clamp(level, 0, kTopCoarseLevel)) << kCoarseLevelShift;
}

void CFadeRamp::SetTime(float seconds) {
    m_increment = m_clock.GetSpanStep(seconds, kTopLevel);
}

void CFadeRamp::Start(FadeDirection direction) {
    m_running = true;
    m_direction = direction;
}

void CFadeRamp::Stop(FadeDirection direction) {
    m_running = false;
    m_direction = direction;
}

void CFadeRamp::Step() {
    if (!m_running) {
        return;
    }
    const bool rising = m_direction == FadeDirection::Rising;
    const uint32_t left = rising ? kTopLevel - m_level : m_level;
    const uint32_t step = std::min(m_increment, left);
    m_level = rising ? m_level + step : m_level - step;
    m_running = m_increment <= left;
}

float CFadeRamp::GetGain(FadeDirection side) const {
    if (!m_enabled) {
        return 1.0f;
    }
    return static_cast<float>(side == FadeDirection::Rising ? m_level : kTopLevel - m_level) * 0x1p-31f;
}

void CLinearRamp::Start(float start, float end, float seconds, CBlockClock clock) {
    m_start = start;
    m_end = end;
    m_value = 0.0f;
    m_phase = 0;
    m_increment = clock.GetSpanStep(seconds, kLastPhase);
    m_active = seconds > 0.0f;
}

void CLinearRamp::Advance() {
    if (m_increment > kLastPhase - m_phase) {
        m_value = m_end;
        m_active = false;
    } else {
        m_value = m_start + (m_end - m_start) * (static_cast<float>(m_phase) * 0x1p-32f);
        m_phase += m_increment;
    }
}

}  // namespace tessavilan
