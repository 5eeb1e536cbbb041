/*
 * Checks the shared resources that controls draw with: texts in two languages, cached bitmaps,
 * image strips, bitmap fonts and the column menu. The drawing tests compare whole pictures, one
 * made by the class under test and one built by hand or from another frame. The bitmap cache is
 * common to the process, so its tests pair each AddGdiCacheUser with a ReleaseGdiCacheUser.
 */
#include <gmock/gmock.h>

#include <thread>

#include "controls/image_strip.h"
#include "controls/owner_draw_menu.h"
#include "controls/skin_font.h"
#include "controls/string_table.h"
#include "platform/window/font_cache.h"

namespace tessavilan {
namespace {

// The % conversions of a text, without their flags and widths.
std::string ConversionsOf(const std::string& text) {
    std::string conversions;
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
        // Zero flags and widths are digits and get skipped, so "%03d : %s" gives "ds". A text
        // ending in a bare % makes at() throw std::out_of_range.
        conversions += text.at(text.find_first_not_of("0123456789", at + 1));
    }
    return conversions;
}

TEST(StringTables, HaveTheSameIdsAndConversionsInBothLanguages) {
    int count = 0;
    for (uint32_t number = 0; number < 100; ++number) {
        const std::string english = GetString(StringId{number}, Language::English);
        const std::string japanese = GetString(StringId{number}, Language::Japanese);
        EXPECT_EQ(english.empty(), japanese.empty()) << number;
        EXPECT_EQ(ConversionsOf(english), ConversionsOf(japanese)) << number;
        EXPECT_EQ((english + japanese).find('\\'), std::string::npos) << number;
        count += english.empty() ? 0 : 1;
    }
    // Ids without a text are empty in both languages and pass the comparisons above, so this count
    // is what notices a lost text. A text added below id 100 has to raise it.
    EXPECT_EQ(count, 41);
    EXPECT_EQ(GetString(StringId::FileBadPath, Language::English),
              "All or part of the path is invalid. \n%s");
    EXPECT_EQ(GetString(StringId::InvalidValue, Language::Japanese), "値が正しくありません。");
}

TEST(BitmapCache, SharesABitmapUntilItsLastUserHasGone) {
    AddGdiCacheUser();
    AddGdiCacheUser();
    const auto knob = GetCachedBitmap(BitmapId::Knob);
    ASSERT_NE(knob, nullptr);
    ReleaseGdiCacheUser();
    EXPECT_EQ(GetCachedBitmap(BitmapId::Knob), knob);
    ReleaseGdiCacheUser();
    // The first release left one user, so the same bitmap still came back. The second empties the
    // cache, and the reference held here is the last.
    EXPECT_EQ(knob.use_count(), 1);
    EXPECT_TRUE(*GetCachedBitmap(BitmapId::Knob) == *knob);
    EXPECT_EQ(GetCachedBitmap(BitmapId{1}), nullptr);
}

TEST(BitmapCache, ServesOneThreadWhileAnotherClearsIt) {
    std::thread instances([] {
        for (int round = 0; round < 300; ++round) {
            AddGdiCacheUser();
            ReleaseGdiCacheUser();
        }
    });
    // The thread keeps taking the user count to one and back to zero, which clears the cache
    // around these fetches. A failed ASSERT here would return before join, and destroying a
    // joinable std::thread ends the process.
    for (int round = 0; round < 300; ++round) {
        EXPECT_EQ(GetCachedBitmap(BitmapId::CloseButton)->GetSize(), (Size{20, 10}));
    }
    instances.join();
}

class Drawing : public testing::Test {
protected:
    static constexpr Color kPaper = 0x123456;

    template <typename Draw>
    CBitmap Picture(Draw draw) {
        CBitmap picture({40, 40}, kPaper);
        CCanvas canvas(picture, m_fonts);
        draw(canvas);
        return picture;
    }

    CFontCache m_fonts;
};

TEST_F(Drawing, AStripHasNoFramesBeyondItsEndsAndAMissingOneDrawsNothing) {
    const auto frame = [this](const ImageDesc& desc, int number) {
        return Picture([&](CCanvas& canvas) { CImageStrip(desc).DrawFrameTransparent(canvas, number); });
    };
    const ImageDesc& knob = KnobDescOf(ControlType::Knob);
    EXPECT_TRUE(frame(knob, 70) == frame(knob, 63));
    EXPECT_TRUE(frame(knob, -1) == frame(knob, 0));
    // Numbers past either end are clamped to 0 or 63. The end frames must differ, or the two
    // checks above would prove little.
    EXPECT_FALSE(frame(knob, 63) == frame(knob, 0));
    EXPECT_TRUE(frame({BitmapId{1}, 2, 8, 8}, 0) == CBitmap({40, 40}, kPaper));
}

TEST_F(Drawing, ABitmapFontSetsItsGlyphsSideBySide) {
    struct Glyph {
        int pen, stripX, width;
    };
    // Pens are offsets from the area's left edge: "127" sets widths 3, 5 and 5 at 0, 3 and 8. The
    // area runs from x 3 to 20, 17 pixels, so a glyph at pen 15 keeps 2 of its 5 columns. The
    // literal is split after \xC3 because a hex escape would swallow the digits that follow.
    const struct {
        FontId font;
        const char* text;
        std::vector<Glyph> glyphs;
    } cases[] = {
        {FontId::Program, "127", {{0, 5, 3}, {3, 8, 5}, {8, 33, 5}}},
        {FontId::Program,
         " \xC3"
         "40",
         {{10, 18, 5}, {15, 0, 2}}},  // cut off by the area
        {FontId::Bank, "P-7U", {{0, 40, 5}, {5, 0, 5}, {10, 45, 5}}},
    };
    for (const auto& test : cases) {
        const auto strip = GetCachedBitmap(BitmapFontDescOf(test.font).strip);
        const CBitmap expected = Picture([&](CCanvas& canvas) {
            for (const Glyph& glyph : test.glyphs) {
                const Rect from = Rect::At({glyph.stripX, 0}, {glyph.width, strip->Height()});
                canvas.BlitMasked({3 + glyph.pen, 4}, *strip, from, kSkinMaskColour);
            }
        });
        const CBitmap drawn = Picture([&](CCanvas& canvas) {
            CSkinFont(test.font).DrawText(canvas, {3, 4, 20, 11}, test.text, {});
        });
        EXPECT_TRUE(drawn == expected) << test.text;
    }
}

TEST(ColumnMenu, CutsLongTextsAndDropsTheItemsPastItsLimit) {
    COwnerDrawMenu menu;
    for (int id = 0; id < 129; ++id) {
        menu.AddItem(id, std::string(40, '&'));
    }
    // Id 128 is the one dropped. ASSERT, because back() on an empty list is undefined.
    ASSERT_EQ(menu.Items().size(), 128u);
    EXPECT_EQ(menu.Items().back().text, std::string(31, '&'));
}

}  // namespace
}  // namespace tessavilan
