/*
 * Turns mouse events into a press and its one release, and into a click if the release falls
 * inside the button.
 */
#include "controls/buttons.h"

#include "controls/panel_base.h"

namespace tessavilan {

void CSkinButton::OnLButtonDown(const MouseEvent& /*event*/) {
    if (m_pressed) {
        return;
    }
    m_pressed = true;
    SetCapture();
    SetFocus();
    OnPress();
}

void CSkinButton::OnLButtonUp(const MouseEvent& event) {
    EndPress(ClientRect().Contains(event.point));
}

void CSkinButton::EndPress(bool inside) {
    if (m_pressed) {
        // Cleared before the capture goes, so that a loss of capture reported from within
        // ReleaseCapture finds no press and cannot release twice.
        m_pressed = false;
        ReleaseCapture();
        OnRelease(inside);
    }
}

void CSkinButton::OnRelease(bool inside) {
    ShowFrame(kReleasedFrame);
    if (inside) {
        OnClick();
    }
}

void CSkinButton::ShowFrame(int frame) {
    if (frame != m_frame) {
        m_frame = frame;
        Invalidate();
    }
}

void CCloseButton::OnClick() {
    GetPanel().Close();
}

}  // namespace tessavilan
