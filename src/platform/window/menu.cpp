#include "platform/window/menu.h"

#include "platform/window/menu_tracker.h"

namespace tessavilan {

MenuItem& CMenu::Add(int32_t id, std::string text) {
    return m_items.emplace_back(MenuItem{.id = id, .text = std::move(text)});
}

MenuItem& CMenu::AddSubMenu(std::string text, CMenu subMenu) {
    return m_items.emplace_back(
        MenuItem{.kind = MenuItemKind::SubMenu, .text = std::move(text), .subMenu = std::move(subMenu)});
}

void CMenu::AddSeparator() {
    m_items.push_back({.kind = MenuItemKind::Separator});
}

bool CMenu::CheckOnly(int32_t id) {
    bool found = false;
    for (MenuItem& item : m_items) {
        item.checked = item.kind == MenuItemKind::Command ? item.id == id : item.subMenu.CheckOnly(id);
        found = found || item.checked;
    }
    return found;
}

void CMenu::Track(CWnd& owner, Point point, Done done) const {
    CModalStack::Open(owner, std::make_unique<CMenuTracker>(*this, Rect::At(point, {}), std::move(done)));
}

void CMenu::DropDown(CWnd& owner, Done done) const {
    const Rect anchor = owner.ClientRect().Moved(owner.ToRoot({}));
    CModalStack::Open(owner, std::make_unique<CMenuTracker>(*this, anchor, std::move(done)));
}

}  // namespace tessavilan
