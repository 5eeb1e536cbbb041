/*
 * Shows the tone's name and turns mouse input into parameter changes. A press only notes its point
 * and starts a timer, whose tick opens the provider's patch menu; the chosen id comes back through
 * OnCommand. A double click stops that timer and opens the rename dialog instead.
 */
#include "controls/patch_name.h"

#include "controls/entry_dialogs.h"
#include "controls/panel_base.h"
#include "params/synth_access.h"
#include "platform/window/root_wnd.h"

namespace tessavilan {
namespace {

constexpr int32_t kMenuTimer = 1;
constexpr size_t kMaxTypedNameLength = 20;

}  // namespace

CPatchNameCtrl::CPatchNameCtrl(const LayoutItem& item)
    : CSkinWnd(item), m_desc(PatchNameDescOf(item.type)), m_font(m_desc.font, m_desc.vertical) {}

void CPatchNameCtrl::Draw(CCanvas& canvas) {
    m_font.DrawText(canvas, m_desc.text, Text(), {HAlign::Left, VAlign::Bottom, Overflow::Ellipsis});
}

void CPatchNameCtrl::OnWheel(const MouseEvent& /*event*/, int delta) {
    Access().SetPartParam(GetPart(), delta > 0 ? PartParam::ToneInc : PartParam::ToneDec, 0, kSetNormal);
}

void CPatchNameCtrl::OnLButtonDown(const MouseEvent& event) {
    m_pressPoint = ToRoot(event.point);
    SetTimer(kMenuTimer, DoubleClickTime());
}

void CPatchNameCtrl::OnTimer(int32_t id) {
    // Limits the timer to one tick for each press, so that the menu is not asked for again.
    KillTimer(id);
    // In the meantime the user may have opened something else.
    CPatchMenuBase* provider = GetPanel().GetMenuProvider();
    if (provider != nullptr && Root()->Modals().Top() == nullptr) {
        provider->TrackPatchMenu(*this, m_pressPoint, GetPart(), MenuHandler());
    }
}

void CPatchNameCtrl::OnCommand(int id) {
    SelectPartTone(Access(), GetPart(), ToneOfMenuId(id));
}

void CPatchNameCtrl::OnLButtonDblClk(const MouseEvent& /*event*/) {
    KillTimer(kMenuTimer);
    if (m_desc.vertical) {
        return;
    }
    // The code is resolved now and captured by value, so a change of the panel's part during
    // typing does not redirect the name.
    const auto rename = [this, code = WithKey(GetResolvedCode(), 0)](const std::string& name) {
        Access().SetParamText(code, name, kSetNormal);
    };
    ShowDialog(*this, std::make_unique<CEnterNameDlg>(Text(), kMaxTypedNameLength, rename));
}

}  // namespace tessavilan
