#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/geometry.h"

namespace tessavilan {

class CWnd;
struct MenuItem;

// The contents of a popup menu: a plain value that can be built, kept and copied on any one thread.
// Texts are shown as they stand: there are no mnemonics, so an '&' is not doubled.
class CMenu {
public:
    // The id of the chosen item, or nothing when the menu was dismissed.
    using Done = std::function<void(std::optional<int32_t> id)>;

    // A returned item is valid until the next is added.
    MenuItem& Add(int32_t id, std::string text);
    MenuItem& AddSubMenu(std::string text, CMenu subMenu);
    void AddSeparator();

    std::vector<MenuItem>& Items() { return m_items; }
    const std::vector<MenuItem>& Items() const { return m_items; }

    // Checks the item with this id and the sub-menu items that lead to it, and no others.
    // False when there is no such item.
    bool CheckOnly(int32_t id);

    // Shows a copy of the menu with its top left corner at `point` of the root (see CWnd::ToRoot), moved as
    // far as needed to stay inside, and returns at once. `done` is called once, after the menu has closed; at
    // the latest when the owner's window is destroyed (but not from the owner's destructor).
    void Track(CWnd& owner, Point point, Done done) const;
    // The same as the list of a combo box: under the owner, as wide as it, the checked item highlighted.
    void DropDown(CWnd& owner, Done done) const;

private:
    std::vector<MenuItem> m_items;
};

enum class MenuItemKind { Command, SubMenu, Separator };

struct MenuItem {
    MenuItemKind kind = MenuItemKind::Command;
    int32_t id = 0;
    std::string text;
    bool checked = false;
    bool startsColumn = false;
    CMenu subMenu;
};

}  // namespace tessavilan
