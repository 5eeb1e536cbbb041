#pragma once

#include "controls/image_strip.h"
#include "controls/skin_wnd.h"

// The controls that show one picture for each value. The editor's thread.

namespace tessavilan {

// A click on a value's hot rectangle selects it. Without hot rectangles the control is an indicator, and a
// click on it is one on the panel's body.
class CImageSelectCtrl : public CRangedWnd {
public:
    explicit CImageSelectCtrl(const LayoutItem& item);

    void OnLButtonDown(const MouseEvent& event) override;
    void OnLButtonDblClk(const MouseEvent& event) override { OnLButtonDown(event); }

private:
    void Draw(CCanvas& canvas) override;

    const SelectorDesc& m_desc;
    CImageStrip m_frames;
};

// Belongs to its panel rather than to a parameter: a click arrives at the panel's OnEditorCommand, and it
// shows the tab that the panel gives it with SetState.
class CTabSelector : public CImageSelectCtrl {
public:
    using CImageSelectCtrl::CImageSelectCtrl;

    void SetState(int value) override { ShowValue(value); }
    void Update() override {}

private:
    void SetValue(int value) override;
};

}  // namespace tessavilan
