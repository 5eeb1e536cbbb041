/*
 * Hot rectangles and frames are both counted from Min(): with a minimum of 1, a hit on rectangle 2
 * sets the value 3, which is drawn with frame 2.
 */
#include "controls/image_selectors.h"

#include "controls/hit_test.h"
#include "controls/panel_base.h"

namespace tessavilan {

CImageSelectCtrl::CImageSelectCtrl(const LayoutItem& item)
    : CRangedWnd(item), m_desc(SelectorDescOf(item.type)), m_frames(m_desc.strip) {}

void CImageSelectCtrl::OnLButtonDown(const MouseEvent& event) {
    if (m_desc.hotRects.empty()) {
        MouseEvent onPanel = event;
        // From the control's coordinates to the panel's: (3, 4) in a control at (100, 50) becomes
        // (103, 54).
        onPanel.point = event.point + Bounds().TopLeft();
        GetPanel().OnLButtonDown(onPanel);
    } else if (const std::optional<int> hit = FindRectAt(m_desc.hotRects, event.point)) {
        SetValue(Min() + *hit);
    }
}

void CImageSelectCtrl::Draw(CCanvas& canvas) {
    const int frame = GetShownValue() - Min();
    if (m_desc.masked) {
        m_frames.DrawFrameTransparent(canvas, frame);
    } else {
        m_frames.DrawFrame(canvas, frame);
    }
}

// The picture does not change here, but when the panel calls SetState.
void CTabSelector::SetValue(int value) {
    GetPanel().Post({WM_PANEL_NOTIFY, GetCode(), value});
}

}  // namespace tessavilan
