#include "controls/value_display.h"

namespace tessavilan {

CValueDisplay::CValueDisplay(const LayoutItem& item)
    : CSkinWnd(item), m_desc(ValueDisplayDescOf(item.type)), m_button(m_desc.button), m_font(m_desc.font) {}

void CValueDisplay::OnLButtonDown(const MouseEvent& event) {
    if (ButtonRect().Contains(event.point)) {
        ShowPressed(true);
        SetFocus();
    }
    TrackPopup(ToRoot(event.point));
}

void CValueDisplay::ShowPressed(bool pressed) {
    m_pressed = pressed;
    Invalidate(ButtonRect());
}

void CValueDisplay::Draw(CCanvas& canvas) {
    m_button.DrawFrameTransparent(canvas, m_pressed ? 1 : 0, m_desc.buttonAt);
    m_font.DrawText(canvas, m_desc.text, Text(), {HAlign::Left, VAlign::Bottom});
}

}  // namespace tessavilan
