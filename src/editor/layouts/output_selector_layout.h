/*
 * Builds the output selector's layout at compile time. The top row holds a switch and a reset
 * button, and below it each of the sixteen parts gets its tone name and a bus selector with values
 * 0 to 3. Items, frames and captions are joined in the one PanelLayout that the window is built
 * from.
 */
#pragma once

#include "editor/layouts/layout_builder.h"

namespace tessavilan {

inline constexpr auto kOutputSelectorItems = [] {
    using enum ControlType;
    constexpr int kRows = 8;
    const CaptionSide left = CaptionSide::Left;

    // One close button, two controls in the top row and 16 x 2 for the parts make 35.
    CLayoutBuilder<35> layout;
    layout.AddCloseButton(416, 14);
    layout.Add({
        {Switch, 133, 47, MakeOutputId(OutputParam::MultiOutput), 0, 1, "Use multiple outputs", left},
        {ResetButton, 385, 44, MakeOutputId(OutputParam::ResetAll), 0, 1, "All parts to output 1", left},
    });
    for (int part = 0; part < 2 * kRows; ++part) {
        const bool first = part < kRows;
        // Part 9, counted from 0, is row 1 of the right column: y = 91 + 19 = 110.
        const int y = 91 + 19 * (part % kRows);
        const ParamId name = MakePartId(PartParam::ToneName, part);
        layout.Add({
            {NameLabel, first ? 36 : 245, y, name, 0, 0, kPartNumberTexts[part], left},
            {OutputBusSelector, first ? 168 : 378, y + 1, MakeOutputId(OutputParam::PartBus, part), 0, 3},
        });
    }
    return layout.Finish();
}();

inline constexpr LayoutGroup kOutputSelectorGroups[] = {
    {{4, 31, 431, 66}},
    {{4, 68, 219, 244}, "PARTS 1 - 8"},
    {{221, 68, 431, 244}, "PARTS 9 - 16"},
};

inline constexpr LayoutCaption kOutputSelectorCaptions[] = {
    {36, 88, "Tone"}, {177, 88, "Output"}, {245, 88, "Tone"}, {387, 88, "Output"}};

inline constexpr PanelLayout kOutputSelectorLayout = {
    WindowId::OutputSelector, BitmapId::OutputSelector, kOutputSelectorItems,   435, 248, {50, 50},
    "Output Selector",        kOutputSelectorGroups,    kOutputSelectorCaptions};

}  // namespace tessavilan
