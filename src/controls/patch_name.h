#pragma once

#include "controls/skin_font.h"
#include "controls/skin_wnd.h"

namespace tessavilan {

// The name of a part's tone. A click opens the patch menu, once it is clear that no second click follows; a
// double click renames the tone, and the wheel steps through the tones. The editor's thread.
class CPatchNameCtrl : public CSkinWnd {
public:
    explicit CPatchNameCtrl(const LayoutItem& item);

    void Update() override { ShowParamText(); }
    void OnWheel(const MouseEvent& event, int delta) override;
    void OnLButtonDown(const MouseEvent& event) override;
    void OnLButtonDblClk(const MouseEvent& event) override;

private:
    void Draw(CCanvas& canvas) override;
    void OnTimer(int32_t id) override;
    void OnCommand(int id) override;
    int GetPart() const { return PartOf(GetResolvedCode()); }

    const PatchNameDesc& m_desc;
    CSkinFont m_font;
    Point m_pressPoint;  // in the root
};

}  // namespace tessavilan
