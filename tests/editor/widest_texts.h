#pragma once

#include <string>
#include <vector>

#include "controls/descriptors.h"
#include "controls/panel_base.h"

namespace tessavilan {

struct WidestText {
    ParamId code;
    std::string text;
    int width;  // in pixels, like the room that its box has
    int room;
};

// In pixels, in one of the skin's outline fonts.
int MeasureText(CPanelBase& panel, FontId font, std::string_view text);

// Tries every value of each value box of an open panel, and leaves it at the one with the widest text.
std::vector<WidestText> ShowWidestTexts(CPanelBase& panel);

}  // namespace tessavilan
