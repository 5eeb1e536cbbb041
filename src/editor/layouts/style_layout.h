/*
 * Lays out the ensemble style window: a style selector with preview, apply and close buttons, and
 * a picture of the seating below. The selector and the picture carry no parameter code.
 */
#pragma once

#include "editor/layouts/layout_builder.h"

namespace tessavilan {

// The picture's values count from 0, so its highest is one less than the number of frames in its
// strip, and a longer strip widens the range by itself.
inline constexpr LayoutItem kStyleItems[] = {
    {ControlType::StyleSelector, 63, 42, kNoParam, 0, 0, "Style", CaptionSide::Left},
    {ControlType::PreviewButton, 211, 43, MakeCommandId(EditorCommand::StyleAudition), 0, 1},
    {ControlType::ApplyButton, 363, 43, MakeCommandId(EditorCommand::Apply)},
    {ControlType::CloseButton, 398, 13, MakeCommandId(EditorCommand::Close)},
    {ControlType::SeatingPicture, 25, 85, kNoParam, 0,
     SelectorDescOf(ControlType::SeatingPicture).strip.frameCount - 1},
};

inline constexpr LayoutGroup kStyleGroups[] = {{{4, 31, 413, 64}}, {{4, 66, 413, 280}, "SEATING"}};

inline constexpr PanelLayout kStyleLayout = {WindowId::Style, BitmapId::Style,  kStyleItems, 417, 284,
                                             {150, 150},      "Ensemble Style", kStyleGroups};

}  // namespace tessavilan
