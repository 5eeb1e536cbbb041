/*
 * Draws text either in a system font or with glyphs cut from a skin bitmap. CSkinFont chooses
 * once, from the font id, and keeps the choice in a variant; its DrawText then passes each call on
 * to whichever kind it holds.
 */
#include "controls/skin_font.h"

#include <cstdlib>
#include <numeric>

#include "controls/string_table.h"

namespace tessavilan {

CTextStyle::CTextStyle(Font font, Color color, bool vertical)
    : m_font(std::move(font)), m_color(color), m_vertical(vertical) {}

void CTextStyle::DrawText(CCanvas& canvas, const Rect& area, std::string_view text, TextFormat format) const {
    if (m_vertical) {
        canvas.TextUpward({area.left, area.bottom}, text, m_font, m_color);
    } else {
        canvas.Text(area, text, m_font, m_color, format);
    }
}

CTextStyle MakeLabelStyle(Color color) {
    // The string table holds the height as text; atoi turns a missing entry into 0.
    const int height = std::atoi(GetString(StringId::LabelFontHeight).c_str());
    return {Font{GetString(StringId::LabelFontFace), height}, color};
}

void CBitmapFont::DrawText(CCanvas& canvas, const Rect& area, std::string_view text) {
    CCanvas line = canvas.Within(area);
    const std::span<const int> widths = m_desc.widths;
    int pen = 0;
    for (const char character : text) {
        if (character < m_desc.first || character > m_desc.last) {
            pen += widths.front();
            continue;
        }
        const auto glyph = widths.begin() + (character - m_desc.first);
        // The widths of the glyphs before it add up to a glyph's left edge in the strip: with
        // widths 5, 3 and 4, the third is cut from x = 8, 4 pixels wide.
        const Rect from = Rect::At({std::accumulate(widths.begin(), glyph, 0), 0}, {*glyph, m_desc.height});
        m_strip.BlitBitmapMasked(line, {pen, 0}, from, kSkinMaskColour);
        pen += *glyph;
    }
}

CSkinFont::CSkinFont(FontId id, bool vertical) : m_font(Make(id, vertical)) {}

CSkinFont::Kind CSkinFont::Make(FontId id, bool vertical) {
    if (IsBitmapFont(id)) {
        // `vertical` has no effect on a bitmap font, which runs left to right.
        return CBitmapFont(BitmapFontDescOf(id));
    }
    const GdiFontDesc& desc = GdiFontDescOf(id);
    return CTextStyle({std::string(desc.face), desc.height, desc.width, desc.weight}, desc.colour, vertical);
}

void CSkinFont::DrawText(CCanvas& canvas, const Rect& area, std::string_view text, TextFormat format) {
    if (CBitmapFont* bitmapFont = std::get_if<CBitmapFont>(&m_font)) {
        bitmapFont->DrawText(canvas, area, text);
    } else if (const CTextStyle* style = std::get_if<CTextStyle>(&m_font)) {
        style->DrawText(canvas, area, text, format);
    }
}

}  // namespace tessavilan
