/*
 * Switches pages by destroying the window and creating another from the chosen page's layout, at
 * the position found in the owner's layout. A click on a different tab goes through the same Open
 * as the first display.
 */
#include "controls/paged_panel.h"

#include "controls/hit_test.h"

namespace tessavilan {

CPagedPanel::CPagedPanel(const PageSet& pages, const PanelLayout& ownerLayout)
    : CPanelBase(pages.pages.front(), PanelKind::Fixed, ControlLife::WithWindow), m_pages(pages) {
    for (const LayoutItem& item : ownerLayout.items) {
        if (FamilyOf(item.type) == ControlFamily::Pages) {
            m_position = {item.x, item.y};
        }
    }
}

bool CPagedPanel::Open(CWnd& parent, CSynthAccess& access, int page) {
    const PanelLayout* layout = GetPageLayout(page);
    if (layout == nullptr) {
        return false;
    }

    // A new window comes up in front, where it would cut into the floating windows that lie over the area.
    const std::vector<CWnd*>& siblings = parent.Children();
    const auto self = std::find(siblings.begin(), siblings.end(), this);
    // Collected while this window still has its place among the siblings. On the first opening it
    // is not found there, and the list is empty.
    const std::vector<CWnd*> inFront(self == siblings.end() ? self : self + 1, siblings.end());

    // Create refuses while a window exists. With it gone, CreateControls only swaps the layout,
    // and the controls are built when the new window opens.
    Destroy();
    CreateControls(*layout);
    m_page = page;
    const bool created = Create(parent, access, m_position);
    for (CWnd* sibling : inFront) {
        sibling->BringToTop();
    }
    return created;
}

const PanelLayout* CPagedPanel::GetPageLayout(int page) const {
    return page >= 0 && page < std::ssize(m_pages.pages) ? &m_pages.pages[page] : nullptr;
}

int CPagedPanel::TabFromPoint(Point point) const {
    return FindRectAt(m_pages.tabs, point).value_or(kNoTab);
}

void CPagedPanel::OnLButtonDown(const MouseEvent& event) {
    SetFocus();
    const int tab = TabFromPoint(event.point);
    if (tab != kNoTab && tab != m_page) {
        Open(*Parent(), Access(), tab);
    } else {
        // A click beside the tabs, or on the current one, only brings the owner to the front.
        Parent()->BringToTop();
    }
}

}  // namespace tessavilan
