/*
 * Draws the parts that widgets and windows have in common onto a canvas that the caller supplies:
 * button faces, sunken fields, focus rings, arrows, check marks and shadows. Nothing is kept
 * between calls; the look follows from the arguments, the header's colours and a small table of
 * gradients. PaintWell finishes with PaintFocusRing when the field has the focus, while the arrow
 * and the check mark are laid out around the point that Middle returns.
 */
#include "platform/window/theme.h"

namespace tessavilan {
namespace {

// Negative, as GDI's lfHeight takes it: 12 pixels for the characters themselves, without the
// leading inside the cell.
constexpr int32_t kDialogFontHeight = -12;
constexpr float kWidgetRadius = 3;
constexpr float kWellRadius = 2;

struct Shade {
    Color top;
    Color bottom;
};

// By FaceState.
constexpr Shade kFaceShades[] = {
    {MakeColor(240, 243, 250), MakeColor(200, 208, 226)},
    {MakeColor(252, 253, 255), MakeColor(214, 222, 240)},
    {MakeColor(146, 160, 200), MakeColor(176, 188, 220)},
    {MakeColor(192, 200, 217), MakeColor(188, 196, 214)},
};

constexpr Color kDisabledEdgeColor = Blend(kEdgeColor, kPanelColor, 140);

FinePoint Middle(const Rect& area) {
    return {static_cast<float>(area.Center().x), static_cast<float>(area.Center().y)};
}

}  // namespace

Font DialogFont(int32_t weight) {
    return {"Arial", kDialogFontHeight, 0, weight};
}

void PaintFace(CCanvas& canvas, const Rect& area, FaceState state) {
    // The state's value is the index, so the rows of the table must stay in the order of the
    // enumerators.
    const Shade shade = kFaceShades[static_cast<size_t>(state)];
    canvas.ShadeRounded(area, kWidgetRadius, shade.top, shade.bottom);
    canvas.FrameRounded(area, kWidgetRadius, state == FaceState::Disabled ? kDisabledEdgeColor : kEdgeColor);
}

void PaintWell(CCanvas& canvas, const Rect& area, bool enabled, bool focused) {
    const Color fill = enabled ? kWellColor : kFaceShades[static_cast<size_t>(FaceState::Disabled)].top;
    canvas.FillRounded(area, kWellRadius, fill);
    // One pixel high, just inside the top edge: this line makes the field look sunken.
    canvas.Fill({area.left + 1, area.top + 1, area.right - 1, area.top + 2}, Blend(fill, kEdgeColor, 48));
    canvas.FrameRounded(area, kWellRadius, enabled ? kEdgeColor : kDisabledEdgeColor);
    if (focused) {
        PaintFocusRing(canvas, area);
    }
}

void PaintFocusRing(CCanvas& canvas, const Rect& area) {
    canvas.FrameRounded(area, kWidgetRadius, kAccentColor);
    // The inner ring lies one pixel further in, and its radius is one less, 2 instead of 3, so
    // that both curves keep the same centre.
    canvas.FrameRounded(area.Inflated(-1, -1), kWidgetRadius - 1, Blend(kAccentColor, kWellColor, 120));
}

void PaintArrow(CCanvas& canvas, const Rect& area, Direction direction, Color color) {
    constexpr float kHalfBase = 4;
    constexpr float kHalfLength = 2;
    const FinePoint middle = Middle(area);
    // Turns a position along and across the arrow into one on the canvas, where y grows downwards.
    // The tip, 2.5 forward, lands at y + 2.5 for Down, y - 2.5 for Up and x + 2.5 for Right.
    const auto corner = [&](float forward, float sideways) {
        if (direction == Direction::Right) {
            return FinePoint{middle.x + forward, middle.y + sideways};
        }
        return FinePoint{middle.x + sideways, middle.y + (direction == Direction::Up ? -forward : forward)};
    };
    canvas.FillTriangle(corner(-kHalfLength, -kHalfBase), corner(-kHalfLength, kHalfBase),
                        corner(kHalfLength + 0.5f, 0), color);
}

void PaintCheckMark(CCanvas& canvas, const Rect& area, Color color) {
    constexpr float kThickness = 1.8f;
    const FinePoint middle = Middle(area);
    // Both strokes meet here, so the short one and the long one join without a gap.
    const FinePoint foot{middle.x - 1, middle.y + 3};
    canvas.Line({middle.x - 3.5f, middle.y + 0.5f}, foot, kThickness, color);
    canvas.Line(foot, {middle.x + 3.5f, middle.y - 3}, kThickness, color);
}

void PaintShadow(const CCanvas& canvas, const Rect& window) {
    constexpr Color kShadowColor = MakeColor(10, 12, 40);
    constexpr uint8_t kLayerOpacity = 13;
    constexpr int32_t kDrop = 2;
    constexpr int32_t kCornerRadius = 5;

    // Only the rim can show: around the window, and under its corners if they are rounded.
    const Rect outer = window.Inflated(kShadowReach, kShadowReach);
    const Rect inner = window.Inflated(-kCornerRadius, -kCornerRadius);
    // The strips share no pixel, so no translucent layer is laid twice on the same spot. The top
    // and bottom ones take the full width, and the side ones only fill the height between them.
    for (const Rect& strip : {Rect{outer.left, outer.top, outer.right, inner.top},
                              Rect{outer.left, inner.bottom, outer.right, outer.bottom},
                              Rect{outer.left, inner.top, inner.left, inner.bottom},
                              Rect{inner.right, inner.top, outer.right, inner.bottom}}) {
        CCanvas rim = canvas.ClippedTo(strip);
        // Seven layers, each a pixel wider and a little fainter, with opacities from 13 down to 7.
        // They add up near the window and thin out away from it. The widest reaches 6 + 2 = 8
        // pixels below the window, within kShadowReach.
        for (int32_t spread = 0; spread < kShadowReach - kDrop; ++spread) {
            rim.FillRounded(window.Moved({0, kDrop}).Inflated(spread, spread),
                            static_cast<float>(kCornerRadius + spread), kShadowColor,
                            static_cast<uint8_t>(kLayerOpacity - spread));
        }
    }
}

}  // namespace tessavilan
