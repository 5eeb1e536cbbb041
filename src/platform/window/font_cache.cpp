/*
 * Measures text and breaks it into lines for one font at a time. CFontCache hands out one
 * CTypesetter per font, and all of them draw on a single glyph source. A typesetter keeps the
 * glyphs it has asked for, and its widths are plain sums of their advances.
 */
#include "platform/window/font_cache.h"

#include "platform/window/utf8.h"

namespace tessavilan {
namespace {

// Japanese has no blanks: a line may end before any of its characters but a closing mark.
bool MayBreakBefore(char32_t character) {
    constexpr char32_t kFirstJapanese = 0x3000;
    constexpr std::u32string_view kClosingMarks = U"、。」）？！ー";
    // A blank counts as well: the line ends before it, and Wrap skips it.
    return character == U' ' ||
           (character >= kFirstJapanese && kClosingMarks.find(character) == std::u32string_view::npos);
}

}  // namespace

CTypesetter::CTypesetter(CGlyphSource& source, const Font& font)
    : m_source(source), m_font(font), m_metrics(source.Metrics(font)) {}

const Glyph& CTypesetter::GlyphOf(char32_t character) {
    const auto [entry, isNew] = m_glyphs.try_emplace(character);
    if (isNew) {
        // Control characters, such as a tab, are given the glyph of a blank.
        entry->second = m_source.Rasterize(m_font, std::max(character, U' '));
    }
    return entry->second;
}

int32_t CTypesetter::Width(std::u32string_view line) {
    int32_t width = 0;
    for (const char32_t character : line) {
        width += GlyphOf(character).advance;
    }
    return width;
}

std::vector<std::u32string> CTypesetter::Lines(std::string_view text, int32_t width, Overflow overflow) {
    std::vector<std::u32string> lines;
    // The test is <= so that empty text still gives one line, and "a\n" gives "a" and an empty
    // one.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::u32string paragraph = DecodeUtf8(text.substr(start, end - start));
        if (overflow == Overflow::Wrap) {
            Wrap(paragraph, width, lines);
        } else {
            lines.push_back(overflow == Overflow::Ellipsis ? Shorten(paragraph, width) : paragraph);
        }
        start = end + 1;
    }
    return lines;
}

Size CTypesetter::Measure(std::string_view text, int32_t maxWidth) {
    Size size;
    for (const std::u32string& line : Lines(text, maxWidth, Overflow::Wrap)) {
        size.width = std::max(size.width, Width(line));
        size.height += m_metrics.LineHeight();
    }
    return size;
}

size_t CTypesetter::CountFitting(std::u32string_view line, int32_t width) {
    size_t count = 0;
    // Uses up its own copy of the width; a negative one, as Shorten may pass, fits nothing.
    while (count < line.size() && (width -= GlyphOf(line[count]).advance) >= 0) {
        ++count;
    }
    return count;
}

void CTypesetter::Wrap(std::u32string_view paragraph, int32_t width, std::vector<std::u32string>& lines) {
    do {
        const size_t fitting = CountFitting(paragraph, width);
        size_t length = fitting;
        // Steps back to a place for a break: if 5 characters of "one two" fit, it stops at the
        // blank, and the lines are "one" and "two".
        while (length > 0 && length < paragraph.size() && !MayBreakBefore(paragraph[length])) {
            --length;
        }
        if (length == 0) {  // one word fills the line: a long path, as a rule
            // Takes at least one character, however narrow the width, or the loop would not end.
            // Only an empty paragraph gives 0, and so one empty line.
            length = std::min(std::max<size_t>(fitting, 1), paragraph.size());
        }
        lines.emplace_back(paragraph.substr(0, length));
        paragraph.remove_prefix(std::min(paragraph.find_first_not_of(U' ', length), paragraph.size()));
    } while (!paragraph.empty());
}

std::u32string CTypesetter::Shorten(std::u32string_view line, int32_t width) {
    constexpr std::u32string_view kEllipsis = U"...";
    // Names come padded with blanks, which are no reason to cut them.
    if (line.find_first_not_of(U' ', CountFitting(line, width)) == std::u32string_view::npos) {
        return std::u32string(line);
    }
    // If the width has no room even for the dots, they are returned alone.
    return std::u32string(line.substr(0, CountFitting(line, width - Width(kEllipsis)))).append(kEllipsis);
}

CTypesetter& CFontCache::For(const Font& font) {
    for (const auto& typesetter : m_typesetters) {
        if (typesetter->GetFont() == font) {
            return *typesetter;
        }
    }
    if (!m_source) {
        m_source = OpenGlyphSource();
    }
    // Each typesetter has its own allocation, so references handed out earlier survive the growth
    // of the vector, until Clear.
    return *m_typesetters.emplace_back(std::make_unique<CTypesetter>(*m_source, font));
}

void CFontCache::Clear() {
    // The typesetters refer to the source, so they go first. The next call of For opens a new one.
    m_typesetters.clear();
    m_source.reset();
}

}  // namespace tessavilan
