/*
 * Lays the hand-drawn glyphs of the bank and program fonts side by side in one strip each, at the
 * widths their descriptions state.
 */
#include <numeric>

#include "palette.h"
#include "skin.h"

namespace tessavilan {
namespace {

void AddBitmapFont(CSkin& skin, const BitmapFontDesc& font, const CSheet<PixelGlyph>& glyphs) {
    const int stripWidth = std::accumulate(font.widths.begin(), font.widths.end(), 0);
    skin.AddMasked({font.strip, 1, stripWidth, font.height}, kWell, [&](CPainter& painter, int) {
        int x = 0;
        char character = font.first;
        for (const int width : font.widths) {
            // The character moves on even where the width is 0 and nothing is drawn. Widths of 5,
            // 0 and 6 from 'A' put A at 0 and C at 5, and no glyph for B is needed.
            const std::string name(1, character++);
            if (width == 0) {
                continue;
            }
            const PixelGlyph& glyph = glyphs.Get(name);
            if (glyph.Width() != width || glyph.Height() != font.height) {
                FailSkin("the glyph " + name + " is not of the size that its font states");
            }
            painter.Glyph(glyph, {x, 0}, kInk);
            x += width;
        }
    });
}

}  // namespace

void AddBitmapFonts(CSkin& skin) {
    AddBitmapFont(skin, BitmapFontDescOf(FontId::Bank), skin.GetArtwork().bankFont);
    AddBitmapFont(skin, BitmapFontDescOf(FontId::Program), skin.GetArtwork().programFont);
}

}  // namespace tessavilan
