#pragma once

#include <vector>

#include "controls/panel_base.h"

namespace tessavilan {

// The panels that are open in a main window, of which one may be modal. It owns none of them.
// The editor's thread.
class CWindowGroup {
public:
    explicit CWindowGroup(CCtrlList& owner) : m_owner(owner) {}

    // False for a member, and for a panel without a window.
    bool Add(CPanelBase& panel);
    // False for any but a member. A modal member's state ends with it.
    bool Remove(CPanelBase& panel);
    const std::vector<CPanelBase*>& Members() const { return m_members; }

    // Disables the other members and the owner's controls. False for any but a member, and while one is
    // modal.
    bool BeginModal(CPanelBase& panel);
    // False for any but the modal member.
    bool EndModal(CPanelBase& panel);

private:
    bool IsMember(const CPanelBase& panel) const;
    void EnableOthers(const CPanelBase& panel, bool enable);

    CCtrlList& m_owner;
    std::vector<CPanelBase*> m_members;
    CPanelBase* m_modal = nullptr;
};

// The base of the main window. Each panel that opens in it joins its group, as the modal member if that is
// its kind, and leaves when it closes. The object keeps the bitmap cache alive. The editor's thread.
class CMainPanelBase : public CPanelBase, public CWindowGroup {
public:
    explicit CMainPanelBase(const PanelLayout& layout);
    ~CMainPanelBase() override;

protected:
    // A member is closing, other than with the main window.
    virtual void OnMemberClosing(CPanelBase& /*panel*/) {}

    void OnDestroy() override;

private:
    void OnChildCreated(int32_t id) final;
    void OnChildDestroyed(int32_t id) final;
};

}  // namespace tessavilan
