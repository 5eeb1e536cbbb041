/*
 * Finds scalable faces with Fontconfig and draws single characters with FreeType as opacity maps.
 * A request picks the main face by name and weight, works out the pixel scale from it, and turns
 * to a fallback face when the character is missing there. Faces are opened once for each file and
 * index and stay owned by the library object; their size is set anew for each glyph, since fonts
 * of different sizes share them. Without a face, metrics fall back to the font's height and glyphs
 * are blank.
 */
#include "platform/window/glyph_source.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include <cmath>
#include <map>
#include <string_view>

#include "platform/lock.h"
#include "platform/text.h"
#include "platform/window/linux/keep_loaded.h"

namespace tessavilan {
namespace {

constexpr int32_t kFirstBoldWeight = 600;
constexpr int kSubpixels = 64;  // FreeType's 26.6 unit

// Configurations share caches and tables that Fontconfig builds on first use, so editors take turns at it.
CLock g_fontconfigLock;

// The family with the same metrics as a face that Linux lacks.
const char* StandInFor(const std::string& face) {
    return EqualsIgnoringCase(face, "Times New Roman") ? "Liberation Serif" : "Liberation Sans";
}

template <auto Release>
struct Releaser {
    template <typename T>
    void operator()(T* object) const {
        Release(object);
    }
};

using Pattern = std::unique_ptr<FcPattern, Releaser<FcPatternDestroy>>;

const FcChar8* AsFontconfigText(const char* text) {
    return reinterpret_cast<const FcChar8*>(text);
}

// Pixels to the em.
struct Scale {
    double x = 0;
    double y = 0;
};

// In ems, over a sample with about the letter frequencies of running text.
double AverageWidth(FT_Face face) {
    constexpr std::string_view kSample = "the quick brown fox jumps over the lazy dog";
    double sum = 0;
    for (const char letter : kSample) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(letter), FT_LOAD_NO_SCALE) == 0) {
            sum += static_cast<double>(face->glyph->advance.x);
        }
    }
    // Advances are in design units: a sum of 43000 over the 43 characters, at 2000 units to the
    // em, gives 0.5.
    return sum / kSample.size() / face->units_per_EM;
}

Scale ScaleOf(FT_Face face, const Font& font) {
    // FreeType's descender is negative, so this is the full line in ems. With 1.2, a height of 24
    // is a line height and gives an em of 20, while -12 asks for an em of 12 directly.
    const double lineHeight = static_cast<double>(face->ascender - face->descender) / face->units_per_EM;
    const double em = font.height < 0 ? -font.height : std::round(font.height / lineHeight);
    const double average = font.width > 0 ? AverageWidth(face) : 0;
    // A width of 10 over an average of 0.5 em gives 20 pixels to the em across; a width of 0 keeps
    // the proportions of the face.
    return {average > 0 ? std::round(font.width / average) : em, em};
}

// FreeType glyphs of faces that Fontconfig finds. Both libraries are used through objects of our own, so the
// host's use of them is left alone.
class CFreeTypeGlyphSource final : public CGlyphSource {
public:
    CFreeTypeGlyphSource();
    ~CFreeTypeGlyphSource() override;

    FontMetrics Metrics(const Font& font) override;
    Glyph Rasterize(const Font& font, char32_t character) override;

private:
    // The nearest face, among those that have the character unless that is 0. Null when there is none.
    FT_Face Match(const Font& font, char32_t character);
    FT_Face MainFace(const Font& font);

    std::unique_ptr<FcConfig, Releaser<FcConfigDestroy>> m_config;
    std::unique_ptr<FT_LibraryRec_, Releaser<FT_Done_FreeType>> m_library;  // owns the faces
    std::map<std::pair<std::string, int>, FT_Face> m_facesByFile;
    std::map<std::pair<std::string, int32_t>, FT_Face> m_mainFaces;  // by name and weight
};

CFreeTypeGlyphSource::CFreeTypeGlyphSource() {
    const CLockGuard guard(g_fontconfigLock);
    KeepLoaded("libfontconfig.so.1");
    m_config.reset(FcInitLoadConfigAndFonts());

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) {
        m_library.reset(library);
        // The older interpreter also fits upright stems to the pixel grid, which keeps 9-pixel digits sharp.
        const FT_UInt version = TT_INTERPRETER_VERSION_35;
        FT_Property_Set(library, "truetype", "interpreter-version", &version);
    }
}

CFreeTypeGlyphSource::~CFreeTypeGlyphSource() {
    const CLockGuard guard(g_fontconfigLock);
    // Done here and not left to the member's destructor, which would run after the lock is let go.
    m_config.reset();
}

FT_Face CFreeTypeGlyphSource::Match(const Font& font, char32_t character) {
    const CLockGuard guard(g_fontconfigLock);
    const Pattern wanted(FcPatternCreate());
    if (!m_config || !m_library || !wanted) {
        return nullptr;
    }
    FcPatternAddString(wanted.get(), FC_FAMILY, AsFontconfigText(StandInFor(font.face)));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT,
                        font.weight >= kFirstBoldWeight ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(wanted.get(), FC_SCALABLE, FcTrue);
    if (character != 0) {
        const std::unique_ptr<FcCharSet, Releaser<FcCharSetDestroy>> characters(FcCharSetCreate());
        FcCharSetAddChar(characters.get(), character);
        FcPatternAddCharSet(wanted.get(), FC_CHARSET, characters.get());
        // Ideographs share code points across languages; this prefers a face with the Japanese
        // shapes.
        FcPatternAddString(wanted.get(), FC_LANG, AsFontconfigText("ja"));
    }
    // Both substitutions must come before the match, which relies on the values that they fill in.
    FcConfigSubstitute(m_config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcResult result = FcResultNoMatch;
    const Pattern found(FcFontMatch(m_config.get(), wanted.get(), &result));
    FcChar8* file = nullptr;
    int index = 0;
    if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return nullptr;
    }
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);

    const char* const path = reinterpret_cast<const char*>(file);
    // The index tells apart the faces of a collection file. The entry starts as null and stays so
    // if the face cannot be used, so a bad file is opened only once.
    const auto [entry, isNew] = m_facesByFile.try_emplace({path, index}, nullptr);
    FT_Face face = nullptr;
    if (isNew && FT_New_Face(m_library.get(), path, index, &face) == 0 && FT_IS_SCALABLE(face)) {
        entry->second = face;
    }
    return entry->second;
}

FT_Face CFreeTypeGlyphSource::MainFace(const Font& font) {
    const auto [entry, isNew] = m_mainFaces.try_emplace({font.face, font.weight}, nullptr);
    if (isNew) {
        entry->second = Match(font, 0);
    }
    return entry->second;
}

FontMetrics CFreeTypeGlyphSource::Metrics(const Font& font) {
    FT_Face face = MainFace(font);
    if (face == nullptr) {
        return {std::abs(font.height), 0};
    }
    const double pixelsPerUnit = ScaleOf(face, font).y / face->units_per_EM;
    // Each part is rounded up by itself: 18.5 and 4.3 become 19 and 5, a line of 24.
    return {static_cast<int32_t>(std::ceil(face->ascender * pixelsPerUnit)),
            static_cast<int32_t>(std::ceil(-face->descender * pixelsPerUnit))};
}

Glyph CFreeTypeGlyphSource::Rasterize(const Font& font, char32_t character) {
    FT_Face face = MainFace(font);
    if (face == nullptr) {
        return {};
    }
    // Taken from the main face even if a fallback draws the character, so both come out at the
    // same em.
    const Scale scale = ScaleOf(face, font);
    FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_NO_BITMAP;
    if (FT_Get_Char_Index(face, character) == 0) {
        if (FT_Face fallback = Match(font, character)) {
            face = fallback;
            flags |= FT_LOAD_TARGET_LIGHT;  // full hinting would merge the strokes of dense ideographs
        }
    }
    if (FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(scale.x), static_cast<FT_UInt>(scale.y)) != 0 ||
        FT_Load_Char(face, character, flags) != 0 || face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        return {};
    }

    const FT_GlyphSlotRec& slot = *face->glyph;
    const Size size{static_cast<int32_t>(slot.bitmap.width), static_cast<int32_t>(slot.bitmap.rows)};
    // bitmap_top counts upwards from the baseline, while y grows downwards, hence the sign. The
    // advance is rounded to whole pixels: 480 units, or 7.5 pixels, give (480 + 32) / 64 = 8.
    Glyph glyph{Rect::At({slot.bitmap_left, -slot.bitmap_top}, size),
                static_cast<int32_t>((slot.advance.x + kSubpixels / 2) / kSubpixels)};
    for (int32_t y = 0; y < size.height; ++y) {
        // Rows may be padded, so they are found by pitch and copied by width. A space has no rows
        // and keeps only its advance.
        const uint8_t* const row = slot.bitmap.buffer + y * slot.bitmap.pitch;
        glyph.coverage.insert(glyph.coverage.end(), row, row + size.width);
    }
    return glyph;
}

}  // namespace

std::unique_ptr<CGlyphSource> OpenGlyphSource() {
    return std::make_unique<CFreeTypeGlyphSource>();
}

}  // namespace tessavilan
