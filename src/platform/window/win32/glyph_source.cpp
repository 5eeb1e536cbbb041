/*
 * Turns characters into bitmaps of 8-bit coverage with GDI. Rasterize gets a font from FontOf,
 * asks Has whether it contains the character, tries the fallback faces if not, and lets Draw fetch
 * the bitmap. Fonts are created on first use and kept until the source is destroyed. One memory
 * context serves all calls; each method that queries it selects its own font first, so none
 * depends on what another left selected.
 */
#include "platform/window/glyph_source.h"

#include <windows.h>

#include <map>
#include <tuple>

#include "platform/win32/wide_text.h"

namespace tessavilan {
namespace {

constexpr int kGrayLevels = 64;  // GGO_GRAY8_BITMAP's full coverage
constexpr UINT kOutline = GGO_GRAY8_BITMAP;
// Faces that have what a Latin face lacks, Japanese first.
constexpr const wchar_t* kFallbackFaces[] = {L"MS UI Gothic", L"MS Gothic",        L"Meiryo",
                                             L"Yu Gothic",    L"Arial Unicode MS", L"Segoe UI Symbol"};

using FontKey = std::tuple<std::string, int32_t, int32_t, int32_t>;

// GDI's rasteriser on a memory context of its own. The font's fields mean what those of a LOGFONT do.
class CGdiGlyphSource final : public CGlyphSource {
public:
    CGdiGlyphSource() : m_context(CreateCompatibleDC(nullptr)) {}
    ~CGdiGlyphSource() override;

    FontMetrics Metrics(const Font& font) override;
    Glyph Rasterize(const Font& font, char32_t character) override;

private:
    HFONT FontOf(const Font& font, const std::wstring& face);
    bool Has(HFONT font, wchar_t character);
    Glyph Draw(HFONT font, wchar_t character);

    HDC m_context;
    std::map<FontKey, HFONT> m_fonts;
};

CGdiGlyphSource::~CGdiGlyphSource() {
    DeleteDC(m_context);  // first, so that no font of ours is selected
    for (const auto& [key, font] : m_fonts) {
        DeleteObject(font);
    }
}

HFONT CGdiGlyphSource::FontOf(const Font& font, const std::wstring& face) {
    // The entry starts as null and stays so if GDI cannot create the font. That failure is
    // remembered and not tried again, so callers must check for null.
    const auto [entry, isNew] =
        m_fonts.try_emplace({FromWide(face), font.height, font.width, font.weight}, nullptr);
    if (isNew) {
        LOGFONTW description{};
        description.lfHeight = font.height;
        description.lfWidth = font.width;
        description.lfWeight = font.weight;
        description.lfCharSet = DEFAULT_CHARSET;
        description.lfOutPrecision = OUT_TT_PRECIS;
        description.lfQuality = ANTIALIASED_QUALITY;
        // At most 31 units are copied; the description was zeroed, so the terminator is already in
        // place.
        face.copy(description.lfFaceName, LF_FACESIZE - 1);
        entry->second = CreateFontIndirectW(&description);
    }
    return entry->second;
}

bool CGdiGlyphSource::Has(HFONT font, wchar_t character) {
    WORD index = 0xFFFF;
    SelectObject(m_context, font);
    // The flag makes GDI report a missing character as 0xFFFF; without it the index of the font's
    // default glyph would come back and look like a hit.
    return GetGlyphIndicesW(m_context, &character, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == 1 &&
           index != 0xFFFF;
}

FontMetrics CGdiGlyphSource::Metrics(const Font& font) {
    TEXTMETRICW metrics{};
    const HFONT handle = FontOf(font, ToWide(font.face));
    if (!handle || !SelectObject(m_context, handle) || !GetTextMetricsW(m_context, &metrics)) {
        // With nothing to measure, the whole height counts as ascent: a height of -12 gives 12 and
        // 0.
        return {std::abs(font.height), 0};
    }
    return {metrics.tmAscent, metrics.tmDescent};
}

Glyph CGdiGlyphSource::Rasterize(const Font& font, char32_t character) {
    // GDI's outlines take one UTF-16 unit; what lies beyond is left blank.
    if (character > 0xFFFF) {
        return {};
    }
    const auto unit = static_cast<wchar_t>(character);
    HFONT handle = FontOf(font, ToWide(font.face));
    if (!handle) {
        return {};
    }
    if (!Has(handle, unit)) {
        // Fallbacks keep the size and weight asked for. If none has the character, the first font
        // draws whatever it shows for a missing one.
        for (const wchar_t* face : kFallbackFaces) {
            if (HFONT fallback = FontOf(font, face); fallback && Has(fallback, unit)) {
                handle = fallback;
                break;
            }
        }
    }
    return Draw(handle, unit);
}

Glyph CGdiGlyphSource::Draw(HFONT font, wchar_t character) {
    // A FIXED holds its fraction before its whole part, so {0, 1} is 1.0.
    constexpr MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    SelectObject(m_context, font);
    GLYPHMETRICS metrics{};
    // Without a buffer the call only returns the size needed; the second call below fetches the
    // levels.
    const DWORD size = GetGlyphOutlineW(m_context, character, kOutline, &metrics, 0, nullptr, &kIdentity);
    if (size == GDI_ERROR) {
        return {};
    }
    // The advance is set before the bitmap is looked at, so a space still moves the text on.
    Glyph glyph{{}, metrics.gmCellIncX, {}};
    if (size == 0) {
        return glyph;  // a blank, whose box GDI reports as one pixel
    }
    std::vector<uint8_t> levels(size);
    if (GetGlyphOutlineW(m_context, character, kOutline, &metrics, size, levels.data(), &kIdentity) ==
        GDI_ERROR) {
        return glyph;
    }
    const Size box{static_cast<int32_t>(metrics.gmBlackBoxX), static_cast<int32_t>(metrics.gmBlackBoxY)};
    const size_t pitch = (box.width + 3) & ~size_t{3};  // rows of whole double words
    // GDI measures the origin upwards from the baseline, while the box counts downwards: a top 9
    // pixels above it becomes -9.
    glyph.box = Rect::At({metrics.gmptGlyphOrigin.x, -metrics.gmptGlyphOrigin.y}, box);
    for (int32_t y = 0; y < box.height; ++y) {
        for (int32_t x = 0; x < box.width; ++x) {
            // Stretches 0 to 64 over 0 to 255: 32 becomes 127, and 64 becomes 255.
            glyph.coverage.push_back(static_cast<uint8_t>(levels[y * pitch + x] * 255 / kGrayLevels));
        }
    }
    return glyph;
}

}  // namespace

std::unique_ptr<CGlyphSource> OpenGlyphSource() {
    return std::make_unique<CGdiGlyphSource>();
}

}  // namespace tessavilan
