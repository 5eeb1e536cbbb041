/*
 * Lays out the tone finder: a part selector, tabs for bank and group, the list of patches they
 * lead to, and a column of buttons at the right. The list carries the part's Program code, while
 * the tabs carry editor commands.
 */
#pragma once

#include "editor/layouts/layout_builder.h"

namespace tessavilan {

inline constexpr LayoutItem kToneFinderItems[] = {
    {ControlType::PartSelector, 12, 36, MakePartId(PartParam::Refresh), 0, 15},
    {ControlType::BankTabs, 89, 44, MakeCommandId(EditorCommand::ToneFinderBank), 0, 1},
    {ControlType::GroupTabs, 13, 69, MakeCommandId(EditorCommand::ToneFinderGroup), 0, 6},
    {ControlType::PatchList, 14, 84, MakePartId(PartParam::Program), 0, 36},
    {ControlType::OkButton, 435, 69, MakeCommandId(EditorCommand::Ok)},
    {ControlType::ApplyButton, 435, 86, MakeCommandId(EditorCommand::Apply)},
    {ControlType::CancelButton, 435, 103, MakeCommandId(EditorCommand::Cancel)},
    {ControlType::PreviewButton, 436, 138, MakeCommandId(EditorCommand::PreviewPhrase), 0, 1},
    {ControlType::CloseButton, 466, 14, MakeCommandId(EditorCommand::Close)},
};

// The frame ends 4 pixels short of the window's 487 by 278, so both change together.
inline constexpr LayoutGroup kToneFinderGroups[] = {{{4, 31, 483, 274}}};

inline constexpr PanelLayout kToneFinderLayout = {
    WindowId::ToneFinder, BitmapId::ToneFinder, kToneFinderItems, 487, 278, {50, 50},
    "Tone Finder",        kToneFinderGroups};

}  // namespace tessavilan
