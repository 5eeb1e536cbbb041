#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/window/glyph_source.h"

namespace tessavilan {

// The glyphs of one font, each rasterised when first needed, and the layout of text in them.
// The thread that owns its cache.
class CTypesetter {
public:
    CTypesetter(CGlyphSource& source, const Font& font);

    const Font& GetFont() const { return m_font; }
    const FontMetrics& Metrics() const { return m_metrics; }
    const Glyph& GlyphOf(char32_t character);

    int32_t Width(std::u32string_view line);
    // Splits at every '\n', and wraps or shortens each line that is wider than `width`.
    std::vector<std::u32string> Lines(std::string_view text, int32_t width, Overflow overflow);
    // Of the text wrapped at `maxWidth`.
    Size Measure(std::string_view text, int32_t maxWidth = INT32_MAX);

private:
    size_t CountFitting(std::u32string_view line, int32_t width);
    void Wrap(std::u32string_view paragraph, int32_t width, std::vector<std::u32string>& lines);
    std::u32string Shorten(std::u32string_view line, int32_t width);

    CGlyphSource& m_source;
    Font m_font;
    FontMetrics m_metrics;
    std::unordered_map<char32_t, Glyph> m_glyphs;
};

// The fonts that one root has drawn with. One thread at a time.
class CFontCache {
public:
    CTypesetter& For(const Font& font);
    // Also lets go of the system's rasteriser.
    void Clear();

private:
    std::unique_ptr<CGlyphSource> m_source;
    std::vector<std::unique_ptr<CTypesetter>> m_typesetters;
};

}  // namespace tessavilan
