/*
 * Checks the geometry of the editor's window layouts: child windows against the main window,
 * controls against their window, its groups and each other, and a sample of computed rows against
 * known places and codes. The checks rest on Encloses, which lets edges coincide, and Overlap,
 * which does not count touching edges, so controls may sit flush against a border or a neighbour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "editor/layouts/all_layouts.h"

namespace tessavilan {
namespace {

bool Encloses(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The intersection must have some width and height. Spans 0 to 10 and 10 to 20 give 10 < 10, which
// is false, and an empty rectangle overlaps nothing.
bool Overlap(const Rect& a, const Rect& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

std::string Describe(const PanelLayout& layout, const LayoutItem& item) {
    return "window " + std::to_string(static_cast<int>(layout.windowId)) + " at " + std::to_string(item.x) +
           ", " + std::to_string(item.y);
}

TEST(Layouts, WindowsOpenWhollyInsideTheMainWindow) {
    for (const PanelLayout* layout : kChildWindowLayouts) {
        const Rect window = RectAt(layout->position.x, layout->position.y, layout->width, layout->height);
        EXPECT_TRUE(Encloses({0, 0, kMainLayout.width, kMainLayout.height}, window)) << layout->title;
    }
}

TEST(Layouts, ControlsAndPagesLieInsideTheirWindowAndCrossNoGroupsEdge) {
    ForEachLayout([](const PanelLayout& layout) {
        for (const LayoutItem& item : layout.items) {
            Rect bounds = BoundsOf(item);
            if (FamilyOf(item.type) == ControlFamily::Pages) {
                // A page control takes up the room of the page it shows, so the size comes from
                // the first page of its set and only the position from the item.
                const PanelLayout& page = kPageSets[DescriptorRow(item.type)]->pages.front();
                bounds = RectAt(item.x, item.y, page.width, page.height);
            }
            EXPECT_TRUE(Encloses({0, 0, layout.width, layout.height}, bounds)) << Describe(layout, item);
            for (const LayoutGroup& group : layout.groups) {
                // Wholly inside the group or wholly outside it; a control across the edge fails
                // both conditions.
                EXPECT_TRUE(Encloses(group.rect, bounds) || !Overlap(group.rect, bounds))
                    << Describe(layout, item);
            }
        }
    });
}

TEST(Layouts, ControlsOverlapOnlyWhereTheLaterOneBelongsOnTop) {
    const auto belongsOnTop = [](ControlType type) {
        return type == ControlType::BlackKey || type == ControlType::StereoButton ||
               type == ControlType::PeakDisplay;
    };
    ForEachLayout([&](const PanelLayout& layout) {
        for (size_t later = 0; later < layout.items.size(); ++later) {
            const LayoutItem& item = layout.items[later];
            // Each pair is met once, with the later item as the one on top. A black key listed
            // before the white key it covers would therefore fail, since only the later type is
            // looked up.
            for (const LayoutItem& earlier : layout.items.first(later)) {
                EXPECT_TRUE(!Overlap(BoundsOf(earlier), BoundsOf(item)) || belongsOnTop(item.type))
                    << Describe(layout, item);
            }
        }
    });
}

TEST(Layouts, ComputedRowsCarryTheirOwnPlaceAndCode) {
    // The table takes rows from both ends of a series: type 901 with code 0x012A0000 and type 916
    // with 0x012A0F00 lie 15 steps apart in both numbers.
    const struct {
        const PanelLayout& layout;
        int type;
        int x;
        int y;
        ParamId code;
    } cases[] = {
        {kMainLayout, 901, 11, 9, 0x012A0000},
        {kMainLayout, 701, 70, 154, 0x01000400},
        {kMainLayout, 402, 494, 329, 0x08070926},
        {kMainLayout, 402, 494, 541, 0x08070F45},
        {kMainLayout, 916, 11, 540, 0x012A0F00},
        {kMainLayout, 504, 406, 539, 0x0A040F00},
        {kOutputSelectorLayout, 806, 36, 224, 0x01000700},
        {kOutputSelectorLayout, 922, 378, 92, 0x0E020800},
        {kScaleTuneLayout, 418, 142, 80, 0x03060042},
        {kScaleTuneLayout, 102, 224, 234, 0x030B0000},
        {kPartEditorLayout, 415, 340, 41, 0x08160000},
        {kRhythmEditorLayout, 415, 340, 41, 0x08020000},
        {kReverbLayout, 101, 345, 85, 0x040F0000},
        {kDelayLayout, 102, 329, 86, 0x05120000},
    };
    for (const auto& row : cases) {
        const auto matches = [&row](const LayoutItem& item) {
            return item.type == ControlType{row.type} && item.x == row.x && item.y == row.y &&
                   item.code == row.code;
        };
        // Exactly one match, so a row that is missing and a row that was generated twice both
        // fail.
        EXPECT_EQ(std::count_if(row.layout.items.begin(), row.layout.items.end(), matches), 1)
            << std::hex << row.code;
    }
}

}  // namespace
}  // namespace tessavilan
