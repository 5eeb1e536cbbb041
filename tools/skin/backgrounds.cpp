/*
 * Paints what stands still behind the controls: the main window, the child windows and the tabbed
 * pages. AddBackgrounds registers one picture for each layout, and the Draw functions fill it from
 * back to front, so the order of their calls decides what covers what. Sizes and places come from
 * the editor's own layout tables, which keeps the pictures in step with the controls.
 */
#include <string>

#include "editor/layouts/all_layouts.h"
#include "fittings.h"
#include "palette.h"
#include "skin.h"
#include "surfaces.h"

namespace tessavilan {
namespace {

constexpr Lettering kLogoText = {Typeface::SerifItalic, 28, 19};
constexpr Lettering kTitleText = {Typeface::SerifItalic, 16, 11};
constexpr Lettering kSpacedText = {Typeface::Sans, 9, 7, 3};
constexpr Paint kLogoPaint = {kBrassLight, kBrass};

// The frame number is dropped because a background is a single picture. `paint` is captured by
// reference and is only good while this call lasts.
void AddBackground(CSkin& skin, const PanelLayout& layout, const std::function<void(CPainter&)>& paint) {
    skin.AddOpaque({layout.background, 1, layout.width, layout.height}, kFrame,
                   [&](CPainter& painter, int) { paint(painter); });
}

// Five lines, three pixels apart.
void DrawStaff(CPainter& painter, Point start, int length, bool upright) {
    for (int line = 0; line < 5; ++line) {
        painter.Fill(upright ? Rect::At(start + Point{3 * line, 0}, {1, length})
                             : Rect::At(start + Point{0, 3 * line}, {length, 1}),
                     kPanel);
    }
}

void DrawMixerRows(CPainter& painter, int width) {
    constexpr int kRowRise = 12;
    // The height is the distance between the first two rows, so evenly spaced rows meet without a
    // gap.
    constexpr int kRowHeight = MixerRowY(1) - MixerRowY(0);
    for (int part = 0; part < 16; ++part) {
        const Rect row = Rect::At({0, MixerRowY(part) - kRowRise}, {width, kRowHeight});
        painter.Fill(row, kPanel);
        painter.Fill({0, row.top, width, row.top + 1}, Mix(kPanel, kPanelEdge, 0.6));
        painter.Fill({0, row.bottom - 1, width, row.bottom}, kFrame);
    }
}

// Explains the colours of the part numbers.
void DrawFamilyLegend(CPainter& painter, Point baseline) {
    for (const InstrumentFamily& family : kInstrumentFamilies) {
        painter.Fill(Rect::At(baseline + Point{0, -7}, {7, 7}), family.colour, 1.5);
        painter.Text(family.name, baseline + Point{11, 0}, Align::Left, kCaptionText, kFaint);
        // Moves on by the measured name plus 24: 11 from the swatch to its text and 13 to the next
        // swatch. After a name 40 pixels wide the next entry starts 64 further right.
        baseline.x += painter.TextWidth(family.name, kCaptionText) + 24;
    }
}

void DrawMainWindow(CPainter& painter) {
    constexpr int kMixerWidth = 533;
    constexpr int kMixerBottom = 566;
    constexpr std::string_view kMotto = "SIXTEEN PART ORCHESTRA";
    // Relies on the master column being the first of kMainGroups; the logo is centred on it.
    const Rect masterColumn = ToRect(kMainGroups[0].rect);

    DrawMixerRows(painter, kMixerWidth);
    DrawFamilyLegend(painter, {11, kMixerBottom + 14});
    painter.Text(kMainLayout.title, {masterColumn.Center().x - 1, 36}, Align::Centre, kLogoText, kLogoPaint);

    // The spine between the mixer and the master column.
    const int spineX = kMixerWidth + 8;
    const int mottoLength = painter.TextWidth(kMotto, kSpacedText);
    // The staff ends 12 pixels above the motto, which is measured up from kMixerBottom. For a
    // motto of 150 pixels it is 566 - 150 - 88 = 328 long, from 76 to 404, and the motto reaches
    // up to 416.
    DrawStaff(painter, {spineX, 76}, kMixerBottom - mottoLength - 88, true);
    painter.UprightText(kMotto, {spineX + 10, kMixerBottom}, kSpacedText, kFaint);
    DrawFittings(painter, kMainLayout);
}

// A light rim and a brass edge set a window off from the mixer under it.
void DrawWindowFrame(CPainter& painter) {
    const Rect bounds = painter.Bounds();
    // Filling everything and then all but one pixel at each side leaves the rim. The brass comes
    // last and covers the rim along the top.
    painter.Fill(bounds, kFaint);
    painter.Fill(bounds.Inflated(-1, -1), kFrame);
    painter.Fill({0, 0, bounds.right, 4}, {kBrassLight, kBrassDark});
}

void DrawTitle(CPainter& painter, std::string_view title) {
    constexpr int kLeft = 11;
    constexpr int kRoomForClose = 32;
    painter.Text(title, {kLeft, 23}, Align::Left, kTitleText, kLogoPaint);
    // The staff takes up what the title leaves. In a window 300 wide with a title of 80, it starts
    // at 11 + 80 + 12 = 103 and is 165 long, ending 32 before the right edge.
    const int staffLeft = kLeft + painter.TextWidth(title, kTitleText) + 12;
    DrawStaff(painter, {staffLeft, 12}, painter.Bounds().right - kRoomForClose - staffLeft, false);
}

// Names each C over the part editor's keyboard, and gives the keys a strip of felt.
void DrawKeyboardBed(CPainter& painter) {
    constexpr int kKeysBelowC1 = 2;
    const KeyboardDesc& keys = kKeyboardDesc;
    const Rect bed =
        Rect::At({kPartEditorKeyboardAt.x, kPartEditorKeyboardAt.y}, {keys.WindowWidth(), keys.keyHeight});
    // The groove reaches three pixels above the keys, which leaves room for the two rows of felt
    // painted over it.
    DrawGroove(painter, {bed.left - 1, bed.top - 3, bed.right + 1, bed.bottom + 1});
    painter.Fill({bed.left + 1, bed.top - 2, bed.right - 1, bed.top}, kBrassDark);
    for (int octave = 1; octave <= 8; ++octave) {
        // Counts white keys only, seven to an octave after the two below C1: C4 stands 2 + 7 * 3 =
        // 23 key widths from the left.
        const int x = bed.left + (kKeysBelowC1 + 7 * (octave - 1)) * keys.whitePitch;
        painter.Text("C" + std::to_string(octave), {x, bed.top - 5}, Align::Left, kTinyText, kFaint);
    }
}

void DrawNoteKeyBed(CPainter& painter) {
    Rect keys;
    for (const LayoutItem& item : kScaleTuneItems) {
        // Depends on the order of ControlType: all the key types must lie between BlackKey and
        // WhiteKeyEB, with nothing else among them.
        if (item.type >= ControlType::BlackKey && item.type <= ControlType::WhiteKeyEB) {
            // The first key replaces the empty rectangle instead of being joined to it, so the bed
            // encloses the keys and nothing more.
            keys = keys.IsEmpty() ? ToRect(BoundsOf(item)) : keys.Union(ToRect(BoundsOf(item)));
        }
    }
    DrawGroove(painter, {keys.left - 2, keys.top - 4, keys.right + 2, keys.bottom + 2}, kCornerRadius);
    painter.Fill({keys.left, keys.top - 2, keys.right, keys.top}, kBrassDark);
}

// A violin in a pool of light.
void DrawEmblem(CPainter& painter, Point centre) {
    constexpr int kRadius = 60;
    constexpr int kRings = 4;
    const Spot middle = {static_cast<double>(centre.x), static_cast<double>(centre.y)};
    // From the largest disc to the smallest, since each covers the middle of the one before: radii
    // 60, 48, 36 and 24, with mixing weights of 0.25 up to 1.
    for (int ring = 0; ring < kRings; ++ring) {
        painter.Disc(middle, kRadius - 12 * ring, Mix(kFrame, kPanel, (ring + 1.0) / kRings));
    }
    painter.DrawIcon("violin", Rect::At(centre, {}).Inflated(kRadius, kRadius), {kBrassLight, kBrassDark});
}

void DrawChildWindow(CPainter& painter, const PanelLayout& layout) {
    DrawWindowFrame(painter);
    if (layout.windowId == WindowId::About) {
        painter.Text(layout.title, {kAboutSeriesNameRect.left, 45}, Align::Left, kLogoText, kLogoPaint);
        DrawEmblem(painter, {345, 104});
    } else {
        DrawTitle(painter, layout.title);
    }
    // The key beds follow the fittings, so they are painted over anything the fittings put in the
    // same place.
    DrawFittings(painter, layout);
    if (layout.windowId == WindowId::PartEditor) {
        DrawKeyboardBed(painter);
    } else if (layout.windowId == WindowId::ScaleTune) {
        DrawNoteKeyBed(painter);
    }
}

// The page's own tab is one sheet with the page; the others lie behind it.
void DrawPage(CPainter& painter, const PageSet& set, size_t shown) {
    const PanelLayout& page = set.pages[shown];
    const Color sheet = page.groups.empty() ? kPanel : kHeading;
    const Rect body = {0, set.tabs[shown].bottom, page.width, page.height};
    painter.Fill(body, sheet, kCornerRadius);
    // Squares off the upper corners that the rounded fill left open, so that the page joins its
    // tab; the lower ones stay round.
    painter.Fill({0, body.top, body.right, body.Center().y}, sheet);

    for (size_t i = 0; i < set.tabs.size(); ++i) {
        constexpr int kLabelHeight = 15;
        const Rect tab = ToRect(set.tabs[i]);
        // Each comparison counts as one pixel. Tabs at 0-60, 60-120 and 120-180 get faces at 0-59,
        // 61-119 and 121-180, so only the outer edges keep their full width. A tab that is not
        // shown also stops one pixel short of the page, which leaves a line between them.
        const Rect face = {tab.left + (i > 0), tab.top, tab.right - (i + 1 < set.tabs.size()),
                           tab.bottom - (i != shown)};
        const Color colour = i == shown ? sheet : Mix(kFrame, kHeading, 0.6);
        painter.Fill(face, colour, kCornerRadius);
        painter.Fill({face.left, face.Center().y, face.right, face.bottom}, colour);
        painter.CentredText(set.pages[i].title, {tab.left, tab.top, tab.right, tab.top + kLabelHeight},
                            kTabText, i != shown ? kFaint : kBrassLight);
    }
    DrawFittings(painter, page);
}

}  // namespace

void AddBackgrounds(CSkin& skin) {
    AddBackground(skin, kMainLayout, DrawMainWindow);
    for (const PanelLayout* layout : kChildWindowLayouts) {
        AddBackground(skin, *layout, [&](CPainter& painter) { DrawChildWindow(painter, *layout); });
    }
    for (const PageSet* set : kPageSets) {
        for (size_t page = 0; page < set->pages.size(); ++page) {
            AddBackground(skin, set->pages[page], [&](CPainter& painter) { DrawPage(painter, *set, page); });
        }
    }
}

}  // namespace tessavilan
