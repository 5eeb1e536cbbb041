#pragma once

#include <memory>
#include <vector>

#include "platform/window/menu_pane.h"
#include "platform/window/modal.h"

namespace tessavilan {

// An open menu. It has no area of its own: it holds the capture, sees the mouse in the root's coordinates,
// and shows one pane for each open level. The root's thread.
class CMenuTracker final : public CModalWnd {
public:
    // How long the mouse rests on an item before sub-menus follow it, so that it may cut across other items
    // on its way into one.
    static constexpr uint32_t kSubMenuDelayMs = 180;

    // The menu hangs from `anchor`: an empty rectangle for a point, or a combo box.
    CMenuTracker(CMenu menu, const Rect& anchor, CMenu::Done done);

    const CMenu& Menu() const { return m_menu; }
    // The top level first.
    const std::vector<std::unique_ptr<CMenuPane>>& Panes() const { return m_panes; }

    void OnLButtonDown(const MouseEvent& event) override;
    void OnLButtonUp(const MouseEvent& event) override;
    void OnLButtonDblClk(const MouseEvent& event) override { OnLButtonDown(event); }
    void OnRButtonDown(const MouseEvent& event) override;
    void OnMouseMove(const MouseEvent& event) override;

private:
    Rect Place(CWnd& /*owner*/) override { return {}; }
    bool OnCreate() override;
    void OnDestroy() override { m_panes.clear(); }
    void OnEnded() override;
    void OnCaptureLost() override { End(); }
    bool OnKeyDown(const KeyEvent& event) override;
    void OnTimer(int32_t id) override;

    CMenuPane& AddPane(const CMenu& menu, int32_t minWidth);
    std::optional<size_t> LevelAt(Point point) const;
    const MenuItem* HighlightedItem(size_t level) const;
    void PointAt(size_t level, Point point);
    // Closes what lies beyond the level, and opens the sub-menu of its highlighted item. True if there is
    // one.
    bool ShowSubMenu(size_t level);
    void Choose(size_t level);

    CMenu m_menu;
    Rect m_anchor;
    CMenu::Done m_done;
    std::optional<int32_t> m_choice;
    std::vector<std::unique_ptr<CMenuPane>> m_panes;
    std::vector<size_t> m_openers;  // for each pane but the last, the item whose sub-menu follows
    size_t m_level = 0;             // of the pane that mouse or keys were last in
    // Where the mouse was at the opening, until it leaves there: the release of the opening click chooses
    // nothing.
    std::optional<Point> m_restingMouse;
};

}  // namespace tessavilan
