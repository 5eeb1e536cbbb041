/*
 * Checks the skin's bitmaps against the tables and layouts that use them, then the coding that
 * packs pixels. AllStrips gathers each bitmap with its frame count and size; the skin tests load
 * them from that list and look at size, frames, mask colour and the ground behind text. The coding
 * tests decode bytes written by hand, send random bitmaps there and back, and feed in damaged
 * data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "controls/descriptors.h"
#include "controls/pixel_coding.h"
#include "controls/skin_bitmaps.h"
#include "editor/layouts/all_layouts.h"

namespace tessavilan {
namespace {

struct Strip {
    ImageDesc desc;
    bool masked;
};

// Each bitmap of the skin needs an entry here: one with an id below 1000 that is left out fails
// the test for unnamed bitmaps.
std::vector<Strip> AllStrips() {
    std::vector<Strip> strips;
    // The first element names its type so that the list has one; the braced arrays then convert to
    // the same span.
    for (const std::span<const ImageDesc> table :
         {std::span<const ImageDesc>(kKnobs), {kButtons}, {kLamps}}) {
        for (const ImageDesc& image : table) {
            strips.push_back({image, true});
        }
    }
    for (const CommandButton& button : kCommandButtons) {
        strips.push_back({ButtonDescOf(button), true});
    }
    for (const SliderDesc& slider : kSliders) {
        // The track is an opaque image, while the thumb is masked to let the track show around it.
        strips.insert(strips.end(), {{slider.track, false}, {slider.thumb, true}});
    }
    for (const SpinDesc& spin : kSpins) {
        strips.insert(strips.end(), {{spin.increment, true}, {spin.decrement, true}});
    }
    for (const SelectorDesc& selector : kSelectors) {
        strips.push_back({selector.strip, selector.masked});
    }
    for (const MeterDesc& meter : kMeters) {
        strips.push_back({meter.strip, true});
    }
    strips.push_back({{BitmapId{502}, 1, 50, 5}, true});
    strips.push_back({{BitmapId{501}, 1, 48, 6}, true});
    strips.push_back({{BitmapId{424}, 1, 69, 140}, false});
    ForEachLayout([&](const PanelLayout& layout) {
        strips.push_back({{layout.background, 1, layout.width, layout.height}, false});
    });
    return strips;
}

std::vector<Color> FramePixels(const CBitmap& bitmap, const ImageDesc& strip, int frame) {
    std::vector<Color> pixels;
    for (int y = 0; y < strip.height; ++y) {
        for (int x = 0; x < strip.width; ++x) {
            // Frames lie side by side: with a width of 20, frame 2 starts at x = 40. The bitmap
            // must have the stated size, or this reads outside it.
            pixels.push_back(bitmap.At({frame * strip.width + x, y}));
        }
    }
    return pixels;
}

// Red is at shift 16, green at 8 and blue at 0.
int Channel(Color colour, int shift) {
    return static_cast<int>(colour >> shift & 0xFF);
}

TEST(Skin, HoldsEveryBitmapAtItsStatedSizeAndNoOther) {
    std::set<int> named;
    for (const Strip& strip : AllStrips()) {
        const int id = static_cast<int>(strip.desc.bitmap);
        SCOPED_TRACE(id);
        named.insert(id);
        const std::optional<CBitmap> bitmap = LoadSkinBitmap(strip.desc.bitmap);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->Width(), strip.desc.frameCount * strip.desc.width);
        EXPECT_EQ(bitmap->Height(), strip.desc.height);
    }
    for (uint16_t id = 0; id < 1000; ++id) {
        // Works in the other direction from the loop above: an id that no strip names must not
        // load.
        EXPECT_TRUE(named.contains(id) || !LoadSkinBitmap(BitmapId{id})) << id;
    }
}

TEST(Skin, EveryStateOfAControlLooksDifferent) {
    for (const Strip& strip : AllStrips()) {
        const CBitmap bitmap = LoadSkinBitmap(strip.desc.bitmap).value();
        std::set<std::vector<Color>> looks;
        for (int frame = 0; frame < strip.desc.frameCount; ++frame) {
            // Equal frames collapse into one entry of the set, so its size is the number of
            // different pictures.
            looks.insert(FramePixels(bitmap, strip.desc, frame));
        }
        // Both middle frames of a centred knob point straight up.
        const int twins = strip.desc.bitmap == BitmapId::CentreKnob ? 1 : 0;
        EXPECT_EQ(static_cast<int>(looks.size()), strip.desc.frameCount - twins)
            << static_cast<int>(strip.desc.bitmap);
    }
}

TEST(Skin, TheMaskColourNeverMixesIntoAnEdgeOrAnOpaqueImage) {
    for (const Strip& strip : AllStrips()) {
        const CBitmap bitmap = LoadSkinBitmap(strip.desc.bitmap).value();
        const auto isFringe = [&](Color pixel) {
            const int blueExcess = Channel(pixel, 0) - std::max(Channel(pixel, 8), Channel(pixel, 16));
            // A pixel counts as fringe when blue exceeds both other channels by more than 70. Pure
            // blue blended half and half with grey 0x808080 gives 0x4040BF, an excess of 127. Only
            // the exact mask colour is let through, and only in a masked strip; in an opaque image
            // it counts as fringe too.
            return blueExcess > 70 && !(strip.masked && pixel == strip.desc.maskColour);
        };
        EXPECT_EQ(std::count_if(bitmap.Pixels().begin(), bitmap.Pixels().end(), isFringe), 0)
            << static_cast<int>(strip.desc.bitmap);
    }
}

TEST(Skin, TheMainWindowsButtonsOfOneTypeEachShowTheirOwnPicture) {
    for (const ControlType type : {ControlType::WindowButton, ControlType::ActionButton}) {
        std::set<std::vector<Color>> looks;
        int count = 0;
        for (const LayoutItem& item : kMainLayout.items) {
            if (item.type == type) {
                const ImageDesc strip = ButtonDescOf(item);
                looks.insert(FramePixels(LoadSkinBitmap(strip.bitmap).value(), strip, 0));
                ++count;
            }
        }
        // With fewer than two buttons there would be nothing to compare and the next check would
        // prove little.
        EXPECT_GE(count, 2);
        EXPECT_EQ(static_cast<int>(looks.size()), count) << static_cast<int>(type);
    }
}

// Where a control writes its value in dark ink; empty when it writes none.
Rect TextAreaOf(const LayoutItem& item) {
    const auto within = [&item](const Rect& text) {
        // The descriptor's text area is relative to the control, the background's pixels to the
        // window.
        return RectAt(item.x + text.left, item.y + text.top, text.Width(), text.Height());
    };
    switch (FamilyOf(item.type)) {
        case ControlFamily::Spin: return within(SpinDescOf(item.type).text);
        case ControlFamily::ValueDisplay: return within(ValueDisplayDescOf(item.type).text);
        case ControlFamily::Label:
        case ControlFamily::PatchName:
        case ControlFamily::List: return BoundsOf(item);
        // An empty area tells the caller to skip the control.
        default: return {};
    }
}

// Dark text lies on a light well, and the light text of the options on the dark slate.
TEST(Skin, TextAlwaysLiesWhereItCanBeRead) {
    ForEachLayout([](const PanelLayout& layout) {
        const CBitmap background = LoadSkinBitmap(layout.background).value();
        for (const LayoutItem& item : layout.items) {
            const bool option =
                layout.windowId == WindowId::OptionsPage && item.type == ControlType::StaticText;
            const Rect text = option ? BoundsOf(item) : TextAreaOf(item);
            int darkest = 255;
            int brightest = 0;
            // Leaves out a border of one pixel, so the frame drawn around a well does not count as
            // ground. Only the background is read, since the text itself is not in it.
            for (int y = text.top + 1; y < text.bottom - 1; ++y) {
                for (int x = text.left + 1; x < text.right - 1; ++x) {
                    // Green alone stands for brightness.
                    darkest = std::min(darkest, Channel(background.At({x, y}), 8));
                    brightest = std::max(brightest, Channel(background.At({x, y}), 8));
                }
            }
            const std::string where = "window " + std::to_string(static_cast<int>(layout.windowId)) + " at " +
                                      std::to_string(item.x);
            if (option) {
                EXPECT_LT(brightest, 100) << where;
            } else if (!text.IsEmpty()) {
                EXPECT_GT(darkest, 160) << where;
            }
        }
    });
}

TEST(PixelCoding, ReadsRunsAndOverlappingCopies) {
    // 5 x 1: two pixels, then three copied from two back.
    const uint8_t bytes[] = {5, 1, 2, 0x11, 0x22, 0x33, 0xAA, 0xBB, 0xCC, 3, 2};
    // The copy reads pixels it has itself just written: its third pixel is two back from the end,
    // which is its own first, so two stored pixels repeat as a pattern of any length.
    const CBitmap bitmap = DecodePixels(bytes).value();
    EXPECT_EQ(std::vector<Color>(bitmap.Pixels().begin(), bitmap.Pixels().end()),
              (std::vector<Color>{0x112233, 0xAABBCC, 0x112233, 0xAABBCC, 0x112233}));
}

TEST(PixelCoding, LosesNothingFromFlatColourToNoise) {
    std::mt19937 random(1);
    // One colour gives the longest copies, and 1 << 24 makes nearly every pixel new, so that runs
    // prevail. The width of 301 does not fit in a single byte.
    for (const uint32_t colours : {1u, 2u, 7u, 1u << 24}) {
        for (const Size size : {Size{1, 1}, Size{1, 40}, Size{301, 97}}) {
            CBitmap bitmap(size);
            for (Color& pixel : bitmap.Pixels()) {
                pixel = 0xFFFFFF - static_cast<Color>(random() % colours);
            }
            EXPECT_TRUE(DecodePixels(EncodePixels(bitmap)) == bitmap) << colours << ", width " << size.width;
        }
    }
}

TEST(PixelCoding, RefusesWhatIsNotOneWholeBitmap) {
    // Each entry breaks one rule of width, height, run, copy. In the cut one, a run of 2 pixels
    // needs 6 bytes and finds 4; copying 2 pixels after 1 overfills a width of 2; and a distance
    // of 2 with one pixel written points before the start.
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"nothing", {}},
        {"cut short", {2, 1, 2, 9, 9, 9, 9}},
        {"a byte too many", {1, 1, 1, 9, 9, 9, 0, 0}},
        {"a run past the end", {1, 1, 2, 9, 9, 9, 9, 9, 9, 0}},
        {"a copy past the end", {2, 1, 1, 9, 9, 9, 2, 1}},
        {"a copy from before the start", {2, 1, 1, 9, 9, 9, 1, 2}},
        {"a huge width", {0xFF, 0xFF, 0xFF, 0x7F, 1}},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_FALSE(DecodePixels(bytes)) << name;
    }
}

}  // namespace
}  // namespace tessavilan
