#pragma once

#include "platform/window/canvas.h"

// The look that menus, dialogs and message boxes share with the skin.

namespace tessavilan {

constexpr Color kPanelColor = MakeColor(177, 187, 207);
constexpr Color kPanelLightColor = MakeColor(200, 208, 224);
constexpr Color kWellColor = MakeColor(238, 242, 249);
constexpr Color kEdgeColor = MakeColor(96, 108, 142);
constexpr Color kTextColor = MakeColor(34, 30, 93);
constexpr Color kDisabledTextColor = MakeColor(122, 130, 158);
constexpr Color kAccentColor = MakeColor(62, 88, 168);
constexpr Color kOnAccentColor = MakeColor(255, 255, 255);

// The height of a button, edit box or combo box.
constexpr int32_t kWidgetHeight = 22;

Font DialogFont(int32_t weight = kNormalWeight);

enum class FaceState { Normal, UnderMouse, Pressed, Disabled };
enum class Direction { Up, Down, Right };

// The raised face of a button.
void PaintFace(CCanvas& canvas, const Rect& area, FaceState state);
// The sunken field of an edit box, list or check box.
void PaintWell(CCanvas& canvas, const Rect& area, bool enabled, bool focused);
void PaintFocusRing(CCanvas& canvas, const Rect& area);
// Both in the middle of `area`.
void PaintArrow(CCanvas& canvas, const Rect& area, Direction direction, Color color);
void PaintCheckMark(CCanvas& canvas, const Rect& area, Color color);

// How far a shadow reaches beyond its window.
constexpr int32_t kShadowReach = 9;
void PaintShadow(const CCanvas& canvas, const Rect& window);

}  // namespace tessavilan
