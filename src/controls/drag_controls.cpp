/*
 * Turns mouse input into value changes for knobs and sliders. CDragCtrl decides when a drag runs:
 * a press on the handle calls BeginDrag and takes the capture, and moves reach Drag only while the
 * capture lasts. The derived classes record the start in BeginDrag and work out the value from it
 * in Drag.
 */
#include "controls/drag_controls.h"

#include <cmath>

#include "params/synth_access.h"

namespace tessavilan {
namespace {

// A knob with fewer steps than this takes more of a drag for each.
constexpr int kFewSteps = 10;
constexpr int kPixelsPerStep = 2;
constexpr int kPixelsPerFewStep = 10;

// amount * numerator / denominator, with halves rounded up.
int Scale(int amount, int numerator, int denominator) {
    // Adding 0.5 before floor treats negative travel alike: -59.5 becomes -59.
    return static_cast<int>(std::floor(static_cast<double>(amount * numerator) / denominator + 0.5));
}

int SignOf(int number) {
    return std::clamp(number, -1, 1);
}

}  // namespace

// One event moves the value by one step, however large its delta.
void CDragCtrl::OnWheel(const MouseEvent& /*event*/, int delta) {
    if (delta != 0) {
        StepValue(SignOf(delta));
    }
}

void CDragCtrl::OnLButtonDown(const MouseEvent& event) {
    if (GetHandleRect().Contains(event.point)) {
        BeginDrag(event.point);
        SetCapture();
        SetFocus();
    }
}

void CDragCtrl::OnLButtonDblClk(const MouseEvent& event) {
    if (GetHandleRect().Contains(event.point)) {
        Access().ResetParam(GetResolvedCode(), kSetNormal);
    }
}

void CDragCtrl::OnMouseMove(const MouseEvent& event) {
    if (HasCapture()) {
        Drag(event);
    }
}

// During a drag the sizing cursor stays even when the pointer leaves the handle.
CursorShape CDragCtrl::CursorAt(Point point) const {
    if (!HasCapture() && !GetHandleRect().Contains(point)) {
        return CursorShape::Arrow;
    }
    return IsVertical() ? CursorShape::SizeVertical : CursorShape::SizeHorizontal;
}

int CDragValueCtrl::ValueToFrame(int value) const {
    if (value <= Min()) {
        return 0;
    }
    const int frames = m_frames.FrameCount();
    // The maximum needs its own case, as the division would give one frame too many. With 64
    // frames and a range of 0 to 127, value 64 shows frame 32. An empty range never reaches the
    // division.
    return value >= Max() ? frames - 1 : (value - Min()) * frames / (Max() - Min());
}

void CDragValueCtrl::Draw(CCanvas& canvas) {
    m_frames.DrawFrameTransparent(canvas, ValueToFrame(GetShownValue()));
}

void CDragValueCtrl::BeginDrag(Point point) {
    m_startY = point.y;
    m_startValue = GetValue();
}

void CDragValueCtrl::Drag(const MouseEvent& event) {
    const int pixelsPerStep = Max() - Min() < kFewSteps ? kPixelsPerFewStep : kPixelsPerStep;
    // Counting from the start of the drag, not from the last event, keeps leftover pixels from
    // being lost. Upwards raises the value.
    SetValue(m_startValue + (m_startY - event.point.y) / pixelsPerStep);
}

CThumbSlider::CThumbSlider(const LayoutItem& item)
    : CDragCtrl(item), m_desc(SliderDescOf(item.type)), m_track(m_desc.track), m_thumb(m_desc.thumb) {}

Rect CThumbSlider::GetHandleRect() const {
    // The travel is shared out among the values, so the maximum stops one share short of its end.
    const int count = Max() - Min() + 1;
    const int steps = GetShownValue() - Min();
    const Point travel = m_desc.end - m_desc.start;
    // With a travel of -119 and values 0 to 127, the maximum lies at -118.
    const Point offset{Scale(travel.x, steps, count), Scale(travel.y, steps, count)};
    return Rect::At(m_desc.start + offset, m_thumb.FrameSize());
}

void CThumbSlider::Draw(CCanvas& canvas) {
    m_track.DrawFrame(canvas, 0);
    m_thumb.DrawFrameTransparent(canvas, 0, GetHandleRect().TopLeft());
}

// The distance from the minimum, growing towards the maximum: upwards or to the right.
int CThumbSlider::TravelTo(Point thumb) const {
    return m_desc.vertical ? m_desc.start.y - thumb.y : thumb.x - m_desc.start.x;
}

void CThumbSlider::BeginDrag(Point point) {
    const Point thumb = GetHandleRect().TopLeft();
    // Keeps the thumb from jumping to the pointer when it is gripped off its corner.
    m_grabOffset = point - thumb;
    m_lastTravel = TravelTo(thumb);
}

void CThumbSlider::Drag(const MouseEvent& event) {
    const int travel = TravelTo(event.point - m_grabOffset);
    if (event.shift) {
        // With Shift, a move counts only by its direction, one step for each event.
        StepValue(SignOf(travel - m_lastTravel));
    } else {
        SetValue(Min() + Scale(Max() - Min(), travel, TravelTo(m_desc.end)));
    }
    // Kept up in both modes, so that pressing Shift in mid-drag compares with the latest position.
    m_lastTravel = travel;
}

}  // namespace tessavilan
