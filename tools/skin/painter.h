#pragma once

#include <cairo.h>

#include <initializer_list>
#include <optional>
#include <string_view>

#include "artwork.h"
#include "platform/window/bitmap.h"
#include "typefaces.h"

namespace tessavilan {

// A place between pixels; the middle of the top left pixel is (0.5, 0.5).
struct Spot {
    double x;
    double y;
};

// One colour, or a shading from the top of a shape to its bottom.
struct Paint {
    constexpr Paint(Color colour) : top(colour), bottom(colour) {}
    constexpr Paint(Color from, Color to) : top(from), bottom(to) {}

    Color top;
    Color bottom;
};

struct Lettering {
    std::optional<Typeface> face;  // none: the hand-drawn font of that capital height
    int size;                      // pixels to the em
    int capitalHeight;
    int spacing = 0;  // added between letters
};

inline constexpr Lettering kTinyText = {std::nullopt, 0, 5, 1};
inline constexpr Lettering kCaptionText = {Typeface::Sans, 9, 7};
inline constexpr Lettering kLargeCaptionText = {Typeface::Sans, 11, 8};
inline constexpr Lettering kHeadingText = {std::nullopt, 0, 6, 1};
inline constexpr Lettering kTabText = {Typeface::SansBold, 9, 7};
inline constexpr Lettering kBadgeText = {Typeface::SansBold, 11, 8};

enum class Align { Left, Centre, Right };

// A picture being drawn, transparent at first. Angles are in degrees, clockwise from straight up. One thread.
class CPainter {
public:
    CPainter(Size size, const Artwork& artwork, const CTypefaces& typefaces);
    ~CPainter();
    CPainter(const CPainter&) = delete;
    CPainter& operator=(const CPainter&) = delete;

    Rect Bounds() const { return Rect::At({}, m_size); }

    void Fill(const Rect& rect, Paint paint, double cornerRadius = 0);
    void Erase(const Rect& rect);
    void Disc(Spot centre, double radius, Paint paint);
    void Ellipse(Spot centre, double xRadius, double yRadius, Paint paint);
    void Arc(Spot centre, double radius, double fromAngle, double toAngle, double width, Color colour);
    // The stretch of a radius between two distances from the centre.
    void Ray(Spot centre, double angle, double from, double to, double width, Color colour);

    void Glyph(const PixelGlyph& glyph, Point topLeft, Color colour);
    // A picture of the tiny font's sheet, in the middle of a box.
    void Symbol(std::string_view name, const Rect& box, Color colour);
    // The box is square.
    void DrawIcon(std::string_view name, const Rect& box, Paint paint);

    int TextWidth(std::string_view text, const Lettering& lettering);
    // `at` is on the baseline.
    void Text(std::string_view text, Point at, Align align, const Lettering& lettering, Paint paint);
    // With its capitals in the middle of a box. A text wider than the box fails the build.
    void CentredText(std::string_view text, const Rect& box, const Lettering& lettering, Color colour);
    // Running upwards from `at`.
    void UprightText(std::string_view text, Point at, const Lettering& lettering, Color colour);

    // Lays the picture over a backdrop and copies it into a bitmap. Where nothing was drawn the bitmap gets
    // `untouched`, so that a mask colour never mixes into an edge.
    void CopyTo(CBitmap& bitmap, Point at, Color backdrop, Color untouched);

private:
    void SetPaint(Paint paint, double top, double bottom);
    void TraceIconPath(const std::vector<std::string>& words, size_t first);
    // These draw on the baseline y = 0 when `draw` is set, and return the width either way.
    int RunText(std::string_view text, const Lettering& lettering, bool draw);
    double RunOutlineLetter(const std::string& letter, double x, const Lettering& lettering, bool draw);
    int RunDrawnLetter(const std::string& letter, int x, const Lettering& lettering, bool draw);
    void TraceGlyph(const PixelGlyph& glyph, Point topLeft);

    Size m_size;
    const Artwork& m_artwork;
    const CTypefaces& m_typefaces;
    cairo_surface_t* m_surface;
    cairo_t* m_cairo;
};

}  // namespace tessavilan
