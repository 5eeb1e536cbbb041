#include "platform/window/menu_tracker.h"

#include "platform/window/root_wnd.h"

namespace tessavilan {
namespace {

constexpr int32_t kSubMenuTimer = 1;
constexpr int32_t kRestingSlack = 4;
constexpr int32_t kSubMenuOverlap = 1;

// The width that the menu's sub-menus take beside it, at the most.
int32_t SubMenuReach(const CMenu& menu, CFontCache& fonts, Size room) {
    int32_t reach = 0;
    for (const MenuItem& item : menu.Items()) {
        if (!item.subMenu.Items().empty()) {
            const int32_t width = CMenuPane(item.subMenu, fonts, room, 0).GetSize().width;
            reach = std::max(reach, width + SubMenuReach(item.subMenu, fonts, room));
        }
    }
    return reach;
}

}  // namespace

CMenuTracker::CMenuTracker(CMenu menu, const Rect& anchor, CMenu::Done done)
    : m_menu(std::move(menu)), m_anchor(anchor), m_done(std::move(done)) {}

bool CMenuTracker::OnCreate() {
    if (m_menu.Items().empty()) {
        return false;
    }
    SetCapture();
    SetFocus();
    m_restingMouse = Root()->MousePosition();

    CMenuPane& pane = AddPane(m_menu, m_anchor.Width());
    const Rect area = Parent()->ClientRect();
    Rect bounds = Rect::At({m_anchor.left, m_anchor.bottom}, pane.GetSize()).MovedInside(area);
    // Sub-menus with no room on either side would hide the items that lead to their neighbours.
    if (const int32_t reach = SubMenuReach(m_menu, Root()->Fonts(), area.GetSize()); reach > bounds.left) {
        bounds = bounds.MovedInside({area.left, area.top, area.right - reach, area.bottom});
    }
    pane.Create(*Parent(), bounds);
    for (size_t index = 0; !m_anchor.IsEmpty() && index < pane.Items().size(); ++index) {
        if (pane.Items()[index].checked) {
            pane.SetHighlight(index);
        }
    }
    return true;
}

void CMenuTracker::OnEnded() {
    if (m_done) {
        m_done(m_choice);
    }
}

CMenuPane& CMenuTracker::AddPane(const CMenu& menu, int32_t minWidth) {
    return *m_panes.emplace_back(
        std::make_unique<CMenuPane>(menu, Root()->Fonts(), Parent()->Bounds().GetSize(), minWidth));
}

std::optional<size_t> CMenuTracker::LevelAt(Point point) const {
    for (size_t level = m_panes.size(); level-- > 0;) {
        if (m_panes[level]->Bounds().Contains(point)) {
            return level;
        }
    }
    return std::nullopt;
}

const MenuItem* CMenuTracker::HighlightedItem(size_t level) const {
    const std::optional<size_t> index = m_panes[level]->Highlight();
    return index ? &m_panes[level]->Items()[*index] : nullptr;
}

void CMenuTracker::PointAt(size_t level, Point point) {
    for (size_t above = 0; above < level; ++above) {
        m_panes[above]->SetHighlight(m_openers[above]);
    }
    CMenuPane& pane = *m_panes[level];
    const std::optional<size_t> item = pane.ItemAt(point);
    if (item != pane.Highlight() || level != m_level) {
        pane.SetHighlight(item);
        SetTimer(kSubMenuTimer, kSubMenuDelayMs);
    }
    m_level = level;
}

bool CMenuTracker::ShowSubMenu(size_t level) {
    KillTimer(kSubMenuTimer);
    const std::optional<size_t> opener = m_panes[level]->Highlight();
    const bool shown = level < m_openers.size() && m_openers[level] == opener;
    m_openers.resize(shown ? level + 1 : level);
    m_panes.resize(m_openers.size() + 1);
    if (shown) {
        m_panes.back()->SetHighlight(std::nullopt);
        return true;
    }
    const MenuItem* const item = HighlightedItem(level);
    if (item == nullptr || item->subMenu.Items().empty()) {
        return false;
    }

    // To the right, or else on the side with more room.
    const Rect area = Parent()->ClientRect();
    const Rect row = m_panes[level]->ItemRect(*opener).Inflated(CMenuPane::kPadding - kSubMenuOverlap,
                                                                CMenuPane::kPadding);
    CMenuPane& pane = AddPane(item->subMenu, 0);
    const Size size = pane.GetSize();
    const bool toTheRight = area.right - row.right >= std::min(size.width, row.left - area.left);
    pane.Create(*Parent(),
                Rect::At({toTheRight ? row.right : row.left - size.width, row.top}, size).MovedInside(area));
    m_openers.push_back(*opener);
    return true;
}

void CMenuTracker::Choose(size_t level) {
    const MenuItem* const item = HighlightedItem(level);
    if (item != nullptr && item->kind == MenuItemKind::Command) {
        m_choice = item->id;
        End();
    }
}

void CMenuTracker::OnMouseMove(const MouseEvent& event) {
    if (m_restingMouse &&
        Rect::At(*m_restingMouse, {1, 1}).Inflated(kRestingSlack, kRestingSlack).Contains(event.point)) {
        return;
    }
    m_restingMouse.reset();
    if (const std::optional<size_t> level = LevelAt(event.point)) {
        PointAt(*level, event.point);
    } else if (m_level + 1 == m_panes.size() && m_anchor.IsEmpty()) {
        m_panes[m_level]->SetHighlight(std::nullopt);
    }
}

void CMenuTracker::OnLButtonDown(const MouseEvent& event) {
    m_restingMouse.reset();
    if (const std::optional<size_t> level = LevelAt(event.point)) {
        PointAt(*level, event.point);
        ShowSubMenu(*level);
    } else {
        End();
    }
}

void CMenuTracker::OnLButtonUp(const MouseEvent& event) {
    // A sub-menu that lacks room opens over its own item: the click that opened it must not choose from it.
    if (!m_restingMouse && LevelAt(event.point) && m_panes[m_level]->ItemAt(event.point)) {
        PointAt(m_level, event.point);
        Choose(m_level);
    }
}

void CMenuTracker::OnRButtonDown(const MouseEvent& event) {
    if (!LevelAt(event.point)) {
        End();
    }
}

void CMenuTracker::OnTimer(int32_t /*id*/) {
    ShowSubMenu(m_level);
}

bool CMenuTracker::OnKeyDown(const KeyEvent& event) {
    KillTimer(kSubMenuTimer);
    CMenuPane& pane = *m_panes[m_level];
    const auto enterSubMenu = [this] {
        const bool entered = ShowSubMenu(m_level);
        if (entered) {
            m_panes[++m_level]->StepHighlight(1);
        }
        return entered;
    };
    const auto closeBeyond = [this](size_t level) {
        m_level = level;
        m_openers.resize(level);
        m_panes.resize(level + 1);
    };

    switch (event.key) {
        case Key::Home:
        case Key::End: pane.SetHighlight(std::nullopt); [[fallthrough]];
        case Key::Up:
        case Key::Down:
            closeBeyond(m_level);
            pane.StepHighlight(event.key == Key::Down || event.key == Key::Home ? 1 : -1);
            break;
        case Key::Right:
            if (!enterSubMenu()) {
                pane.StepColumn(1);
            }
            break;
        case Key::Left: closeBeyond(pane.StepColumn(-1) || m_level == 0 ? m_level : m_level - 1); break;
        case Key::Enter:
            if (!enterSubMenu()) {
                Choose(m_level);
            }
            break;
        case Key::Escape: m_panes.size() > 1 ? closeBeyond(m_panes.size() - 2) : End(); break;
        default: break;
    }
    return true;
}

}  // namespace tessavilan
