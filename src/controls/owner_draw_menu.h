#pragma once

#include <string_view>

#include "platform/window/menu.h"

namespace tessavilan {

// A long menu of short texts, which breaks into columns by itself. One thread at a time.
class COwnerDrawMenu : public CMenu {
public:
    static constexpr size_t kMaxItems = 128;
    static constexpr size_t kMaxTextLength = 31;

    explicit COwnerDrawMenu(size_t itemsPerColumn = 32) : m_itemsPerColumn(itemsPerColumn) {}

    // A longer text is cut, and an item too many is dropped.
    void AddItem(int id, std::string_view text) {
        const size_t index = Items().size();
        if (index < kMaxItems) {
            MenuItem& item = Add(id, std::string(text.substr(0, kMaxTextLength)));
            item.startsColumn = index != 0 && index % m_itemsPerColumn == 0;
        }
    }

private:
    size_t m_itemsPerColumn;
};

}  // namespace tessavilan
