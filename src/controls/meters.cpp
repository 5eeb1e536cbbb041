/*
 * Compares values with a threshold to light lamps, and turns levels into the lit part of a bar.
 * The hold lamp and the level meter each keep a time from earlier SetState calls, from which they
 * decide when to go dark or how far to fall.
 */
#include "controls/meters.h"

namespace tessavilan {
namespace {

constexpr uint32_t kMeterFallMs = 1500;  // from full to empty
constexpr int kMeterLitFrame = 1;

}  // namespace

CThresholdLamp::CThresholdLamp(const LayoutItem& item)
    : CSkinWnd(item), m_frames(LampDescOf(item.type)), m_threshold(item.max) {}

void CThresholdLamp::Light(bool lit) {
    if (lit != m_lit) {
        m_lit = lit;
        Invalidate();
    }
}

void CHoldLamp::SetState(int value) {
    if (Reaches(value)) {
        m_reachedAtMs = Now();
        Light(true);
    } else if (Now() - m_reachedAtMs >= m_holdMs) {
        Light(false);
    }
}

CLevelMeter::CLevelMeter(const LayoutItem& item)
    : CRangedWnd(item), m_desc(MeterDescOf(item.type)), m_frames(m_desc.strip) {}

void CLevelMeter::SetState(int value) {
    const uint32_t now = Now();
    // The unsigned difference stays right when the clock wraps, and the cap limits the fall to the
    // full range after a long pause.
    const auto elapsedMs = static_cast<int>(std::min(now - m_lastMs, kMeterFallMs));
    // With a range of 0 to 100, 300 ms take off 300 * 100 / 1500 = 20: a bar at 80 given the value
    // 50 shows 60.
    const int fallen = GetShownValue() - elapsedMs * (Max() - Min()) / static_cast<int>(kMeterFallMs);
    ShowValue(value < 0 ? Min() : Clamp(std::max(fallen, value)));
    m_lastMs = now;
}

Rect CLevelMeter::GetLitRect() const {
    Rect lit = ClientRect();
    if (GetShownValue() >= Max()) {
        return lit;
    }
    const int level = GetShownValue() - Min();
    const int end = m_desc.emptyEnd + (m_desc.fullEnd - m_desc.emptyEnd) * level / (Max() - Min());
    if (!m_desc.vertical) {
        lit.right = end;
    } else {
        // A vertical bar grows upwards from its bottom edge; at level zero, top equals bottom and
        // nothing is drawn.
        lit.top = level > 0 ? end : lit.bottom;
    }
    return lit;
}

// The unlit bar is part of the panel's background.
void CLevelMeter::Draw(CCanvas& canvas) {
    CCanvas lit = canvas.ClippedTo(GetLitRect());
    m_frames.DrawFrameTransparent(lit, kMeterLitFrame);
}

}  // namespace tessavilan
