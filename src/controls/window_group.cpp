#include "controls/window_group.h"

#include <algorithm>

namespace tessavilan {

bool CWindowGroup::Add(CPanelBase& panel) {
    if (!panel.Exists() || IsMember(panel)) {
        return false;
    }
    m_members.push_back(&panel);
    return true;
}

bool CWindowGroup::Remove(CPanelBase& panel) {
    EndModal(panel);
    return std::erase(m_members, &panel) != 0;
}

bool CWindowGroup::BeginModal(CPanelBase& panel) {
    if (m_modal != nullptr || !IsMember(panel) || !panel.Exists()) {
        return false;
    }
    panel.Enable(true);
    EnableOthers(panel, false);
    m_modal = &panel;
    return true;
}

bool CWindowGroup::EndModal(CPanelBase& panel) {
    if (m_modal != &panel) {
        return false;
    }
    EnableOthers(panel, true);
    m_modal = nullptr;
    return true;
}

bool CWindowGroup::IsMember(const CPanelBase& panel) const {
    return std::find(m_members.begin(), m_members.end(), &panel) != m_members.end();
}

void CWindowGroup::EnableOthers(const CPanelBase& panel, bool enable) {
    for (CPanelBase* member : m_members) {
        if (member != &panel) {
            member->Enable(enable);
        }
    }
    for (const auto& control : m_owner.Controls()) {
        control->Enable(enable);
    }
}

CMainPanelBase::CMainPanelBase(const PanelLayout& layout)
    : CPanelBase(layout), CWindowGroup(static_cast<CCtrlList&>(*this)) {
    AddGdiCacheUser();
}

CMainPanelBase::~CMainPanelBase() {
    Destroy();
    ReleaseGdiCacheUser();
}

void CMainPanelBase::OnDestroy() {
    while (!Members().empty()) {
        Remove(*Members().back());
    }
    CPanelBase::OnDestroy();
}

void CMainPanelBase::OnChildCreated(int32_t id) {
    for (CWnd* child : Children()) {
        auto* panel = child->Id() == id ? dynamic_cast<CPanelBase*>(child) : nullptr;
        if (panel != nullptr && Add(*panel) && panel->GetKind() == PanelKind::Modal) {
            BeginModal(*panel);
        }
    }
}

void CMainPanelBase::OnChildDestroyed(int32_t id) {
    const auto hasId = [id](const CPanelBase* member) { return member->Id() == id; };
    const auto member = std::find_if(Members().begin(), Members().end(), hasId);
    if (member != Members().end()) {
        CPanelBase& panel = **member;
        Remove(panel);
        OnMemberClosing(panel);
    }
}

}  // namespace tessavilan
