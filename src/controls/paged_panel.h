#pragma once

#include "controls/panel_base.h"

namespace tessavilan {

// A tabbed area of another panel. It shows one page at a time, and a click on a tab, which is part of the
// page's background, replaces the window by that of another page. Threads: as CPanelBase.
class CPagedPanel : public CPanelBase {
public:
    static constexpr int kNoTab = -1;

    // It lies where the owner's layout has its item of the family Pages.
    CPagedPanel(const PageSet& pages, const PanelLayout& ownerLayout);

    // False, and nothing changes, when there is no such page.
    bool Open(CWnd& parent, CSynthAccess& access, int page);
    int GetPage() const { return m_page; }
    // Null when there is no such page.
    const PanelLayout* GetPageLayout(int page) const;
    int TabFromPoint(Point point) const;

    void OnLButtonDown(const MouseEvent& event) override;

private:
    PageSet m_pages;
    Point m_position;
    int m_page = 0;
};

}  // namespace tessavilan
