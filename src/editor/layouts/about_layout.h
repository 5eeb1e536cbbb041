#pragma once

#include "editor/layouts/layout_builder.h"

namespace tessavilan {

// The four texts are consecutive strings.
inline constexpr ParamId kFirstAboutString = 42;

inline constexpr LayoutItem kAboutItems[] = {
    {ControlType::CloseButton, 413, 14, MakeCommandId(EditorCommand::Close)},
    MakeStaticText(30, 100, 250, 30, kFirstAboutString),
    MakeStaticText(30, 150, 250, 15, kFirstAboutString + 1),
    MakeStaticText(30, 180, 375, 30, kFirstAboutString + 2),
    MakeStaticText(40, 238, 350, 50, kFirstAboutString + 3),
};

// Where the window writes the two names that it reads from the registry.
inline constexpr Rect kAboutSeriesNameRect = {30, 60, 280, 75};
inline constexpr Rect kAboutProductNameRect = {30, 75, 280, 90};

inline constexpr LayoutGroup kAboutGroups[] = {{{30, 228, 405, 288}}};

inline constexpr PanelLayout kAboutLayout = {WindowId::About, BitmapId::About, kAboutItems, 435, 312,
                                             {130, 130},      "Tessavilan",    kAboutGroups};

}  // namespace tessavilan
