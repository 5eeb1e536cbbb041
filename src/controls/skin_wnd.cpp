/*
 * Ties a control to its panel and, through the panel, to the synth's parameters. The code is
 * resolved anew at each access, so a control follows the panel's current part and key without
 * being rebuilt. CRangedWnd adds a range and remembers the value shown, which Update refreshes.
 */
#include "controls/skin_wnd.h"

#include "controls/cc_assign_dlg.h"
#include "controls/descriptors.h"
#include "controls/entry_dialogs.h"
#include "controls/panel_base.h"
#include "params/synth_access.h"

namespace tessavilan {

bool CSkinWnd::Create(CPanelBase& panel) {
    // Set before the window is created, because OnCreate calls Update, which may already need the
    // panel to resolve the code.
    m_panel = &panel;
    return CWnd::Create(panel, BoundsOf(m_item), static_cast<int32_t>(m_item.code));
}

bool CSkinWnd::OnCreate() {
    Update();
    return true;
}

ParamId CSkinWnd::GetResolvedCode() const {
    return m_panel->ResolveCode(m_item.code);
}

CSynthAccess& CSkinWnd::Access() const {
    return m_panel->Access();
}

int CSkinWnd::GetParam() const {
    return Access().GetParam(GetResolvedCode());
}

void CSkinWnd::SetParam(int value) const {
    Access().SetParam(GetResolvedCode(), value, kSetNormal);
}

std::string CSkinWnd::GetParamText() const {
    return Access().GetParamText(GetResolvedCode());
}

void CSkinWnd::ShowParamText() {
    if (const std::string text = GetParamText(); !text.empty()) {
        SetText(text);
    }
}

void CSkinWnd::OnRButtonDown(const MouseEvent& /*event*/) {
    // Resolved once, so that the check and the dialog concern the same parameter.
    const ParamId code = GetResolvedCode();
    if (CSynthAccess::IsControllerAssignable(code)) {
        ShowDialog(*this, std::make_unique<CCCAssignDlg>(Access(), code));
    }
}

CMenu::Done CSkinWnd::MenuHandler() {
    return [this](std::optional<int32_t> id) {
        // Runs for a dismissed menu too, and before the command, so a control can clear its menu
        // state first.
        OnMenuClosed();
        if (id) {
            OnCommand(*id);
        }
    };
}

void CSkinWnd::OnCommand(int id) {
    Access().AssignAutomationSlot(id, GetResolvedCode());
}

// The item's limits may come in either order: 127 and 0 give the range 0 to 127. std::clamp needs
// them sorted.
CRangedWnd::CRangedWnd(const LayoutItem& item)
    : CSkinWnd(item),
      m_min(std::min(item.min, item.max)),
      m_max(std::max(item.min, item.max)),
      m_value(m_min) {}

void CRangedWnd::ShowValue(int value) {
    if (value != m_value) {
        m_value = value;
        Invalidate();
    }
}

// The typed value goes straight to the facade and does not pass through SetValue, so an override
// of that is not called.
void CRangedWnd::AskValue() {
    // MIDI may move the panel on to another key while the user types.
    const auto accept = [this, code = GetResolvedCode()](int value) {
        Access().SetParam(code, value, kSetNormal);
    };
    ShowDialog(*this, std::make_unique<CEnterValueDlg>(GetValue(), m_min, m_max, accept));
}

}  // namespace tessavilan
