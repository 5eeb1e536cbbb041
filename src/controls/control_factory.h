#pragma once

#include <memory>

#include "controls/skin_wnd.h"

namespace tessavilan {

// The control of a layout item, still without a window. Null for an item that makes none (the place of a
// tabbed area, a type that does not exist) and for those whose class belongs to one window: the temperament
// display and the style selector.
std::unique_ptr<CSkinWnd> MakeSkinControl(const LayoutItem& item);

}  // namespace tessavilan
