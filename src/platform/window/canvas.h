#pragma once

#include <string_view>

#include "platform/window/bitmap.h"
#include "platform/window/font.h"

namespace tessavilan {

class CFontCache;

// A point between pixels: (0.5, 0.5) is the centre of the top left pixel.
struct FinePoint {
    float x = 0;
    float y = 0;
};

// Draws into a bitmap, with an origin and a clipping rectangle. Nothing it is asked to draw can reach outside
// either bitmap. Texts are UTF-8; '\n' starts a new line and '&' is an ordinary character.
// A light view, for the thread that owns the bitmap and the font cache.
class CCanvas {
public:
    CCanvas(CBitmap& target, CFontCache& fonts);

    // The same target with the origin at the top left corner of `area`, clipped to it.
    CCanvas Within(const Rect& area) const;
    // The same target and origin, clipped to `area` as well.
    CCanvas ClippedTo(const Rect& area) const;
    // What can still be drawn on.
    Rect Clip() const { return m_clip.Moved(-m_origin); }

    void Fill(const Rect& area, Color color);
    // A border just inside `area`.
    void Frame(const Rect& area, Color color, int32_t thickness = 1);

    // Shapes with smoothed edges. The corners of a triangle, and the ends of a line, must differ.
    void FillRounded(const Rect& area, float radius, Color color, uint8_t opacity = kOpaque);
    void ShadeRounded(const Rect& area, float radius, Color top, Color bottom);
    void FrameRounded(const Rect& area, float radius, Color color);
    void FillTriangle(FinePoint a, FinePoint b, FinePoint c, Color color);
    void Line(FinePoint from, FinePoint to, float thickness, Color color);

    // Copies the part `from` of a bitmap; the masked form leaves out the pixels of the colour `mask`.
    void Blit(Point to, const CBitmap& source, const Rect& from);
    void BlitMasked(Point to, const CBitmap& source, const Rect& from, Color mask);

    // Clipped to `area`.
    void Text(const Rect& area, std::string_view text, const Font& font, Color color, TextFormat format = {});
    // One line running upward from `start`, the tops of its letters to the left.
    void TextUpward(Point start, std::string_view text, const Font& font, Color color);

private:
    // Blends `paint(pixel centre)`, a colour and a coverage from 0 to 1, into every visible pixel of `area`.
    template <typename Paint>
    void Cover(const Rect& area, Paint paint);
    template <typename CopyRow>
    void CopyRows(Point to, const CBitmap& source, const Rect& from, CopyRow copyRow);
    void Plot(Point point, Color color, uint8_t opacity);

    CBitmap* m_target;
    CFontCache* m_fonts;
    Point m_origin;  // in the target
    Rect m_clip;     // in the target
};

}  // namespace tessavilan
