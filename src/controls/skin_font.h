#pragma once

#include <string_view>
#include <variant>

#include "controls/bitmap_cache.h"
#include "controls/descriptors.h"

// The ways in which controls draw text. All of them: one thread at a time.

namespace tessavilan {

// A font of the system, in one colour.
class CTextStyle {
public:
    CTextStyle(Font font, Color color, bool vertical = false);

    // Vertical text runs upward from the bottom left corner of the area, whatever the format.
    void DrawText(CCanvas& canvas, const Rect& area, std::string_view text, TextFormat format) const;

private:
    Font m_font;
    Color m_color;
    bool m_vertical;
};

// The style of texts from the string table, whose font depends on the language.
CTextStyle MakeLabelStyle(Color color);

// Glyphs that are cut from a bitmap of the skin.
class CBitmapFont {
public:
    explicit CBitmapFont(const BitmapFontDesc& desc) : m_desc(desc), m_strip(desc.strip) {}

    // From the top left corner of the area. A character outside the font leaves a gap as wide as its first.
    void DrawText(CCanvas& canvas, const Rect& area, std::string_view text);

private:
    BitmapFontDesc m_desc;
    CCachedBitmap m_strip;
};

// Whichever of the two a font id names.
class CSkinFont {
public:
    explicit CSkinFont(FontId id, bool vertical = false);

    // A bitmap font ignores the format.
    void DrawText(CCanvas& canvas, const Rect& area, std::string_view text, TextFormat format);

private:
    using Kind = std::variant<CTextStyle, CBitmapFont>;

    static Kind Make(FontId id, bool vertical);

    Kind m_font;
};

}  // namespace tessavilan
