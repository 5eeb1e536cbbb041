/*
 * Draws shapes, pictures and text into a bitmap that several canvases may share. A canvas is a
 * small view of it, with an origin for its own coordinates and a clip in those of the bitmap.
 * Smooth shapes give Cover a function of the pixel's centre, and their ink reaches the bitmap
 * through Plot, as that of glyphs does. Fill and the blits write whole rows instead, without
 * blending. The bitmap and the font cache must outlive every view.
 */
#include "platform/window/canvas.h"

#include <cmath>
#include <initializer_list>

#include "platform/window/font_cache.h"
#include "platform/window/utf8.h"

namespace tessavilan {
namespace {

// Smooth shapes are described by their signed distance: negative inside, in pixels. A pixel whose centre lies
// on the outline is half covered.
float CoverageAt(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

uint8_t ToOpacity(float share) {
    return static_cast<uint8_t>(share * kOpaque + 0.5f);
}

// Each axis is measured from a side moved inward by the radius. Past two such sides, the distance
// is that from the centre of the corner's arc. For a 10 by 10 area at (0, 0), radius 3 and the
// point (9, 9), dx and dy are 2, and 2.83 - 3 puts it 0.17 inside.
float DistanceToRounded(FinePoint point, const Rect& area, float radius) {
    const auto beyond = [radius](float position, int32_t low, int32_t high) {
        return std::max(static_cast<float>(low) - position, position - static_cast<float>(high)) + radius;
    };
    const float dx = beyond(point.x, area.left, area.right);
    const float dy = beyond(point.y, area.top, area.bottom);
    return (dx > 0 && dy > 0 ? std::sqrt(dx * dx + dy * dy) : std::max(dx, dy)) - radius;
}

// Positive on the left of the way from `from` to `to`, as seen on the screen.
float DistanceToEdge(FinePoint point, FinePoint from, FinePoint to) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // The cross product over the edge's length, so the ends must differ. From (0, 0) to (10, 0),
    // the point (5, -2), above the edge, gives 2.
    return ((point.x - from.x) * dy - (point.y - from.y) * dx) / std::hypot(dx, dy);
}

float DistanceToSegment(FinePoint point, FinePoint from, FinePoint to) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // Clamping makes the distance beyond an end that to the end itself, which rounds the ends of a
    // line: from (0, 0) to (10, 0), the point (13, 4) is 5 away.
    const float along =
        std::clamp(((point.x - from.x) * dx + (point.y - from.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(point.x - from.x - along * dx, point.y - from.y - along * dy);
}

Rect BoxAround(std::initializer_list<FinePoint> points, float reach) {
    Rect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const FinePoint point : points) {
        box = box.Union({static_cast<int32_t>(std::floor(point.x - reach)),
                         static_cast<int32_t>(std::floor(point.y - reach)),
                         static_cast<int32_t>(std::ceil(point.x + reach)),
                         static_cast<int32_t>(std::ceil(point.y + reach))});
    }
    return box;
}

// Calls `plot(point, opacity)` for the ink of a line, with the point relative to the line's top left corner.
template <typename Plot>
void TraceLine(CTypesetter& typesetter, std::u32string_view line, Plot plot) {
    Point pen{0, typesetter.Metrics().ascent};
    for (const char32_t character : line) {
        const Glyph& glyph = typesetter.GlyphOf(character);
        // Coverage is stored row by row for the glyph's box, so the iterator has to advance for
        // each pixel, also for those that `plot` drops.
        auto opacity = glyph.coverage.begin();
        for (int32_t y = glyph.box.top; y < glyph.box.bottom; ++y) {
            for (int32_t x = glyph.box.left; x < glyph.box.right; ++x) {
                plot(pen + Point{x, y}, *opacity++);
            }
        }
        pen.x += glyph.advance;
    }
}

// Both alignments count start, middle, end.
template <typename Alignment>
int32_t AlignedOffset(Alignment alignment, int32_t room) {
    // With 21 to spare the offsets are 0, 10 and 21. Negative room moves the text out over the
    // start.
    return room * static_cast<int32_t>(alignment) / 2;
}

struct Ink {
    Color color;
    float coverage;
};

}  // namespace

CCanvas::CCanvas(CBitmap& target, CFontCache& fonts)
    : m_target(&target), m_fonts(&fonts), m_clip(target.Bounds()) {}

CCanvas CCanvas::Within(const Rect& area) const {
    // Clipped before the origin moves, since the area is given in this canvas's coordinates.
    CCanvas view = ClippedTo(area);
    view.m_origin = m_origin + area.TopLeft();
    return view;
}

CCanvas CCanvas::ClippedTo(const Rect& area) const {
    CCanvas view = *this;
    // Intersecting means that no view can draw outside the one it came from.
    view.m_clip = m_clip.Intersection(area.Moved(m_origin));
    return view;
}

void CCanvas::Plot(Point point, Color color, uint8_t opacity) {
    if (opacity != 0 && m_clip.Contains(point + m_origin)) {
        Color& pixel = m_target->At(point + m_origin);
        pixel = opacity == kOpaque ? color : Blend(pixel, color, opacity);
    }
}

template <typename Paint>
void CCanvas::Cover(const Rect& area, Paint paint) {
    const Rect visible = Clip().Intersection(area);
    for (int32_t y = visible.top; y < visible.bottom; ++y) {
        for (int32_t x = visible.left; x < visible.right; ++x) {
            const Ink ink = paint(FinePoint{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            Plot({x, y}, ink.color, ToOpacity(ink.coverage));
        }
    }
}

void CCanvas::Fill(const Rect& area, Color color) {
    const Rect visible = m_clip.Intersection(area.Moved(m_origin));
    for (int32_t y = visible.top; y < visible.bottom; ++y) {
        std::fill_n(&m_target->At({visible.left, y}), visible.Width(), color);
    }
}

void CCanvas::Frame(const Rect& area, Color color, int32_t thickness) {
    const Rect inner = area.Inflated(-thickness, -thickness);
    Fill({area.left, area.top, area.right, inner.top}, color);
    Fill({area.left, inner.bottom, area.right, area.bottom}, color);
    Fill({area.left, inner.top, inner.left, inner.bottom}, color);
    Fill({inner.right, inner.top, area.right, inner.bottom}, color);
}

void CCanvas::FillRounded(const Rect& area, float radius, Color color, uint8_t opacity) {
    const float share = static_cast<float>(opacity) / kOpaque;
    Cover(area, [&](FinePoint point) {
        return Ink{color, share * CoverageAt(DistanceToRounded(point, area, radius))};
    });
}

void CCanvas::ShadeRounded(const Rect& area, float radius, Color top, Color bottom) {
    Cover(area, [&](FinePoint point) {
        const float down = (point.y - static_cast<float>(area.top)) / static_cast<float>(area.Height());
        return Ink{Blend(top, bottom, ToOpacity(down)), CoverageAt(DistanceToRounded(point, area, radius))};
    });
}

void CCanvas::FrameRounded(const Rect& area, float radius, Color color) {
    Cover(area, [&](FinePoint point) {
        const float distance = DistanceToRounded(point, area, radius);
        // The shape less the same shape shrunk by a pixel: at distance -0.5 that is 1 - 0, at -1.5
        // it is 1 - 1.
        return Ink{color, CoverageAt(distance) - CoverageAt(distance + 1)};
    });
}

void CCanvas::FillTriangle(FinePoint a, FinePoint b, FinePoint c, Color color) {
    // Puts c on the negative side of the edge from a to b, so that all three distances are
    // negative inside, whichever way round the corners were given.
    if (DistanceToEdge(c, a, b) > 0) {
        std::swap(a, b);
    }
    Cover(BoxAround({a, b, c}, 0), [&](FinePoint point) {
        return Ink{color, CoverageAt(std::max({DistanceToEdge(point, a, b), DistanceToEdge(point, b, c),
                                               DistanceToEdge(point, c, a)}))};
    });
}

void CCanvas::Line(FinePoint from, FinePoint to, float thickness, Color color) {
    Cover(BoxAround({from, to}, thickness), [&](FinePoint point) {
        return Ink{color, CoverageAt(DistanceToSegment(point, from, to) - thickness / 2)};
    });
}

template <typename CopyRow>
void CCanvas::CopyRows(Point to, const CBitmap& source, const Rect& from, CopyRow copyRow) {
    // Added to a source point, this gives its place in the bitmap: origin (100, 50), `to` (10, 5)
    // and a `from` at (16, 0) make (94, 55), so (16, 0) lands at (110, 55).
    const Point shift = m_origin + to - from.TopLeft();
    // Cut to the source as well as to the clip, so that neither bitmap is addressed outside its
    // pixels.
    const Rect visible = m_clip.Intersection(from.Intersection(source.Bounds()).Moved(shift));
    for (int32_t y = visible.top; y < visible.bottom; ++y) {
        const Point start{visible.left, y};
        copyRow(&source.At(start - shift), visible.Width(), &m_target->At(start));
    }
}

void CCanvas::Blit(Point to, const CBitmap& source, const Rect& from) {
    CopyRows(to, source, from,
             [](const Color* in, int32_t count, Color* out) { std::copy_n(in, count, out); });
}

void CCanvas::BlitMasked(Point to, const CBitmap& source, const Rect& from, Color mask) {
    CopyRows(to, source, from, [mask](const Color* in, int32_t count, Color* out) {
        for (int32_t i = 0; i < count; ++i) {
            out[i] = in[i] == mask ? out[i] : in[i];
        }
    });
}

void CCanvas::Text(const Rect& area, std::string_view text, const Font& font, Color color,
                   TextFormat format) {
    // The view cuts off whatever overhangs the area, such as the first and last of too many
    // centred lines.
    CCanvas view = Within(area);
    if (view.m_clip.IsEmpty() || text.empty()) {
        return;
    }
    CTypesetter& typesetter = m_fonts->For(font);
    const std::vector<std::u32string> lines = typesetter.Lines(text, area.Width(), format.overflow);
    const int32_t lineHeight = typesetter.Metrics().LineHeight();
    Point corner{
        0, AlignedOffset(format.vertical, area.Height() - lineHeight * static_cast<int32_t>(lines.size()))};
    for (const std::u32string& line : lines) {
        corner.x = AlignedOffset(format.horizontal, area.Width() - typesetter.Width(line));
        TraceLine(typesetter, line,
                  [&](Point point, uint8_t opacity) { view.Plot(corner + point, color, opacity); });
        corner.y += lineHeight;
    }
}

void CCanvas::TextUpward(Point start, std::string_view text, const Font& font, Color color) {
    TraceLine(m_fonts->For(font), DecodeUtf8(text), [&](Point point, uint8_t opacity) {
        // Turns the line a quarter to the left: along becomes up, and down becomes right. `start`
        // is just below the first pixel, hence the 1: from (20, 100), the point (3, 5) goes to
        // (25, 96).
        Plot({start.x + point.y, start.y - 1 - point.x}, color, opacity);
    });
}

}  // namespace tessavilan
