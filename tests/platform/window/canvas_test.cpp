/*
 * Draws into small bitmaps and checks the pixels: blits by exact value, shapes by the area they
 * cover, text by the box around its ink or by its amount. The Drawing fixture ties a picture, a
 * font cache and a canvas together, and its two Take methods blank the picture as they measure it,
 * so one drawing does not count toward the next. Line breaking runs on a glyph source of fixed
 * width, so its results depend on no real font.
 */
#include "platform/window/canvas.h"

#include <gmock/gmock.h>

#include <numbers>
#include <numeric>

#include "platform/window/font_cache.h"
#include "platform/window/utf8.h"

namespace tessavilan {
namespace {

using testing::ElementsAre;

constexpr Color kInk = 0xFFFFFF;

class Drawing : public testing::Test {
protected:
    // The box around what was drawn; clears the picture.
    Rect TakeInkBox() {
        std::optional<Rect> box;
        for (int32_t y = 0; y < m_picture.Height(); ++y) {
            for (int32_t x = 0; x < m_picture.Width(); ++x) {
                const Rect pixel = Rect::At({x, y}, {1, 1});
                if (std::exchange(m_picture.At({x, y}), 0) != 0) {
                    box = box.value_or(pixel).Union(pixel);
                }
            }
        }
        return box.value_or(Rect{});
    }

    // In whole pixels; clears the picture.
    double TakeInkArea() {
        double area = 0;
        for (Color& pixel : m_picture.Pixels()) {
            // The low byte serves as coverage: full kInk gives 255 / 255 = 1, a half covered pixel
            // about 0.5. This relies on white ink over a zero background.
            area += (std::exchange(pixel, 0) & 0xFF) / 255.0;
        }
        return area;
    }

    CBitmap m_picture{{100, 60}};
    CFontCache m_fonts;
    CCanvas m_canvas{m_picture, m_fonts};
    const Font m_font{"Arial", -12};
};

TEST_F(Drawing, BlitsAreClippedToBothBitmapsAndLeaveOutTheMask) {
    CBitmap source({3, 2});
    std::iota(source.Pixels().begin(), source.Pixels().end(), 1);
    CBitmap target({4, 3}, 9);
    CCanvas canvas(target, m_fonts);

    // The source holds 1 2 3 over 4 5 6. At {-1, -1} just 5 and 6 land on the target. The second
    // blit has its origin at {2, 1} and starts one column left of the source, so 1 lands on the
    // origin, 2 is the mask and leaves a 9, and 3 falls off the right edge. The third asks for
    // columns past the source and copies nothing.
    canvas.Blit({-1, -1}, source, {0, 0, 50, 50});
    canvas.Within({2, 1, 50, 50}).BlitMasked({-1, 0}, source, {-1, 0, 3, 2}, 2);
    canvas.Blit({0, 0}, source, {3, 0, 6, 2});
    EXPECT_THAT(std::vector(target.Pixels().begin(), target.Pixels().end()), ElementsAre(5, 6, 9, 9,  //
                                                                                         9, 9, 1, 9,  //
                                                                                         9, 9, 4, 5));
}

TEST_F(Drawing, ShapesCoverTheirGeometricArea) {
    constexpr double kPi = std::numbers::pi;
    m_canvas.Frame({5, 5, 25, 15}, kInk, 2);
    EXPECT_EQ(TakeInkArea(), 20 * 10 - 16 * 6);
    m_canvas.FillRounded({5, 5, 45, 35}, 10, kInk);
    EXPECT_NEAR(TakeInkArea(), 40 * 30 - (4 - kPi) * 100, 2);
    // Radius 20 on a 40 by 40 box makes a circle, so the frame is a ring one pixel wide.
    m_canvas.FrameRounded({5, 5, 45, 45}, 20, kInk);
    EXPECT_NEAR(TakeInkArea(), kPi * (20 * 20 - 19 * 19), 2);
    // The line runs 30 across and 40 down, so it is 50 long; its two round ends add one circle of
    // radius 1.5.
    m_canvas.Line({10, 10}, {40, 50}, 3, kInk);
    EXPECT_NEAR(TakeInkArea(), 50 * 3 + kPi * 1.5 * 1.5, 2);
    m_canvas.FillTriangle({10, 10}, {50, 10}, {20, 40}, kInk);
    EXPECT_NEAR(TakeInkArea(), 600, 2);
    // The same triangle with its corners in the opposite turn must fill as well.
    m_canvas.FillTriangle({50, 10}, {10, 10}, {20, 40}, kInk);
    EXPECT_NEAR(TakeInkArea(), 600, 2);
}

TEST_F(Drawing, TextIsAlignedClippedAndTurned) {
    const Rect area{10, 10, 90, 50};
    m_canvas.Text(area, "HH", m_font, kInk);
    const Rect topLeft = TakeInkBox();
    EXPECT_EQ(topLeft.Height(), 9);  // capitals are 0.72 of the em
    EXPECT_NEAR(topLeft.left, area.left, 1);

    const Size text = m_fonts.For(m_font).Measure("HH");
    // The space the text leaves free. Right and Bottom move the ink by the whole of it, Center by
    // half, so the first box predicts the others.
    const Point room{area.Width() - text.width, area.Height() - text.height};
    m_canvas.Text(area, "HH", m_font, kInk, {HAlign::Right, VAlign::Center});
    EXPECT_EQ(TakeInkBox(), topLeft.Moved({room.x, room.y / 2}));
    m_canvas.Text(area, "HH", m_font, kInk, {HAlign::Center, VAlign::Bottom});
    EXPECT_EQ(TakeInkBox(), topLeft.Moved({room.x / 2, room.y}));

    m_canvas.Text({10, 10, 30, 16}, "WWWWWWWW\nW", m_font, kInk);
    EXPECT_EQ(TakeInkBox().Union({10, 10, 30, 16}), (Rect{10, 10, 30, 16}));

    const Rect ink = topLeft.Moved(-area.TopLeft());
    m_canvas.TextUpward({10, 50}, "HH", m_font, kInk);
    // A quarter turn: a point x along and y down the text goes to {10 + y, 50 - x}, so the right
    // edge of the ink becomes its top.
    EXPECT_EQ(TakeInkBox(), (Rect{10 + ink.top, 50 - ink.right, 10 + ink.bottom, 50 - ink.left}));
}

TEST_F(Drawing, SmallValuesFitTheirBoxWhole) {
    const Font value{"Arial", -9, 5};
    for (const char* text : {"127", "-63", "L63", "100"}) {
        m_canvas.Text(m_picture.Bounds(), text, value, kInk);
        const double whole = TakeInkArea();
        m_canvas.Text({5, 5, 25, 14}, text, value, kInk, {HAlign::Center, VAlign::Center});
        // Keeps two blank pictures from passing as equal.
        EXPECT_GT(whole, 20) << text;
        EXPECT_NEAR(TakeInkArea(), whole, 0.01) << text;
    }
    EXPECT_GT(m_fonts.For(value).Width(U"127"), m_fonts.For({"Arial", -9}).Width(U"127"));
}

TEST_F(Drawing, FacesDifferAndJapaneseFallsBack) {
    const auto shape = [&](const Font& font, char32_t character) {
        return m_fonts.For(font).GlyphOf(character).coverage;
    };
    EXPECT_NE(shape(m_font, U'a'), shape({"Times New Roman", -12}, U'a'));
    EXPECT_NE(shape(m_font, U'a'), shape({"Arial", -12, 0, 600}, U'a'));
    EXPECT_NE(shape(m_font, U'音'), shape(m_font, U'色'));  // without a fallback both would be the same box
}

// Every character is 10 pixels wide.
class CFixedPitch : public CGlyphSource {
    FontMetrics Metrics(const Font& /*font*/) override { return {8, 2}; }
    Glyph Rasterize(const Font& /*font*/, char32_t /*character*/) override { return {{}, 10}; }
};

TEST(Typesetting, LinesAreWrappedOrShortenedToFit) {
    struct Case {
        const char* text;
        int32_t width;
        Overflow overflow;
        std::vector<std::string> lines;
    };
    // At 10 pixels a character "one two" takes exactly 70, so at 69 it must break. Words longer
    // than the line are cut, and width 0 still takes one character a line. す moves down with 。
    // although it would fit, so that the mark does not begin a line. Trailing spaces do not count
    // as overflow, and the ellipsis stays whole even where it is too wide.
    const Case cases[] = {
        {"one two three", 70, Overflow::Wrap, {"one two", "three"}},
        {"one two three", 69, Overflow::Wrap, {"one", "two", "three"}},
        {"a\n\nb", 70, Overflow::Wrap, {"a", "", "b"}},
        {"in /a/long/path", 50, Overflow::Wrap, {"in", "/a/lo", "ng/pa", "th"}},
        {"ab", 0, Overflow::Wrap, {"a", "b"}},
        {"保存します。はい", 50, Overflow::Wrap, {"保存しま", "す。はい"}},
        {"Violins", 70, Overflow::Ellipsis, {"Violins"}},
        {"Violins     ", 70, Overflow::Ellipsis, {"Violins     "}},
        {"Violins", 69, Overflow::Ellipsis, {"Vio..."}},
        {"Violins", 5, Overflow::Ellipsis, {"..."}},
        {"Violins", 5, Overflow::Clip, {"Violins"}},
    };
    CFixedPitch source;
    CTypesetter typesetter(source, {});
    for (const Case& test : cases) {
        std::vector<std::string> lines;
        for (const std::u32string& line : typesetter.Lines(test.text, test.width, test.overflow)) {
            lines.push_back(EncodeUtf8(line));
        }
        EXPECT_EQ(lines, test.lines);
    }
}

TEST(Utf8, SurvivesARoundTripAndReplacesWhatIsMalformed) {
    EXPECT_EQ(DecodeUtf8("aé音𝄞"), U"aé音𝄞");
    EXPECT_EQ(EncodeUtf8(U"aé音𝄞"), "aé音𝄞");
    // Malformed bytes are replaced one by one, so the cut off sequence E9 9F gives two marks,
    // while the t after the first E9 survives.
    EXPECT_EQ(DecodeUtf8("\xE9t\xC0\x80\xFF\xE9\x9F"), U"\uFFFDt\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
}

}  // namespace
}  // namespace tessavilan
