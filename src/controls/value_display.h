#pragma once

#include "controls/image_strip.h"
#include "controls/skin_font.h"
#include "controls/skin_wnd.h"

namespace tessavilan {

// A text with a drop button. A press anywhere on it opens the menu of a derived class, whose OnCommand gets
// the choice. The editor's thread.
class CValueDisplay : public CSkinWnd {
public:
    explicit CValueDisplay(const LayoutItem& item);

    void Update() override { SetText(GetText()); }

    void OnLButtonDown(const MouseEvent& event) override;
    void OnLButtonDblClk(const MouseEvent& event) override { OnLButtonDown(event); }

protected:
    virtual std::string GetText() const { return GetParamText(); }
    // Builds the menu and hands it to TrackMenu, with this point.
    virtual void TrackPopup(Point point) = 0;

private:
    void Draw(CCanvas& canvas) override;
    void OnMenuClosed() final { ShowPressed(false); }
    void ShowPressed(bool pressed);
    Rect ButtonRect() const { return Rect::At(m_desc.buttonAt, m_button.FrameSize()); }

    const ValueDisplayDesc& m_desc;
    CImageStrip m_button;
    CSkinFont m_font;
    bool m_pressed = false;
};

}  // namespace tessavilan
