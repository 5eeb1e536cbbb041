/*
 * Draws the still background of a panel from its layout: group cards first, then what lies under
 * each control, then the captions. DrawFittings makes a separate pass for each, because later
 * painting covers earlier and a well must not hide a neighbour's caption. WellOf holds the shared
 * geometry: the seat pass draws the rectangle it gives, and the caption pass usually sets captions
 * against the same one, so changing a well can move its caption too.
 */
#include "fittings.h"

#include <algorithm>

#include "palette.h"
#include "skin.h"
#include "surfaces.h"

namespace tessavilan {
namespace {

// The bank, the program number and the edited lamp share the tone name's well, at its left.
constexpr int kToneWellLead = 35;

// The well under an item's text; empty when it has none of its own.
Rect WellOf(const LayoutItem& item) {
    const Rect bounds = ToRect(BoundsOf(item));
    // A well over the item's full height, from its left edge to x, which is counted from that
    // edge.
    const auto upTo = [&bounds](int x) {
        return Rect{bounds.left, bounds.top, bounds.left + x, bounds.bottom};
    };
    switch (item.type) {
        case ControlType::PatchName:
            return {bounds.left - kToneWellLead, bounds.top - 3, bounds.right + 8, bounds.bottom + 2};
        case ControlType::NumberLabel:
        case ControlType::PeakDisplay: return {bounds.left - 2, bounds.top, bounds.right + 3, bounds.bottom};
        case ControlType::ValueLabel: return {bounds.left, bounds.top - 2, bounds.right, bounds.bottom + 1};
        case ControlType::NameLabel:
            return {bounds.left - 3, bounds.top - 1, bounds.right, bounds.bottom + 2};
        case ControlType::PartSelector:
            // The text's rectangle counts from the control's corner: with the corner at (100, 50),
            // a text at 20 to 40 across and 4 to 14 down gets a well at 112 to 148 and 53 to 65.
            return ToRect(SpinDescOf(item.type).text).Inflated(8, 1).Moved(bounds.TopLeft());
        case ControlType::KeySelector: return upTo(SpinDescOf(item.type).text.right);
        case ControlType::Spin:
        case ControlType::WideSpin:
        case ControlType::WidestSpin: return upTo(SpinDescOf(item.type).incrementAt.x + 2);
        case ControlType::PresetSelector:
        case ControlType::TemperamentDisplay:
        case ControlType::StyleSelector: {
            // A preset's edited lamp is in the well too.
            Rect well = upTo(ValueDisplayDescOf(item.type).buttonAt.x - 1);
            well.left -= item.type == ControlType::PresetSelector ? 15 : 2;
            return well;
        }
        default: return {};
    }
}

void DrawPatchListSheet(CPainter& painter, const Rect& sheet, const ListDesc& list) {
    painter.Fill(sheet, kWell);
    // Starting at the second row leaves the first one in the plain well colour.
    for (int row = 1; row < list.rows; row += 2) {
        painter.Fill(
            Rect::At({sheet.left, sheet.top + row * list.cellHeight}, {sheet.Width(), list.cellHeight}),
            Mix(kWell, kSteel, 0.25));
    }
    // Lines stand only between columns: three columns of 100 pixels get them at 100 and 200.
    for (int column = 1; column < list.columns; ++column) {
        painter.Fill(Rect::At({sheet.left + column * list.cellWidth, sheet.top}, {1, sheet.Height()}),
                     kSteel);
    }
}

// A level meter has its scale above it. Two upright ones share a scale, at the left of the left one.
void DrawMeterBed(CPainter& painter, const LayoutItem& item) {
    const MeterDesc& meter = MeterDescOf(item.type);
    const Rect bounds = ToRect(BoundsOf(item));
    DrawGroove(painter, meter.vertical ? bounds : bounds.Inflated(1, 1));
    DrawMeterSegments(painter, meter, bounds.TopLeft(), false);
    // Leaves after the bed, so the shared scale is not drawn a second time at this meter's left.
    if (item.code == MakeMeterId(MeterParam::MasterRight)) {
        return;
    }
    for (size_t mark = 0; mark < std::size(kMeterMarks); ++mark) {
        const int position = MeterMarkPosition(meter, mark);
        if (meter.vertical) {
            const int y = bounds.top + position;
            painter.Fill({bounds.left - 2, y, bounds.left, y + 1}, kFaint);
            // Capitals are 5 pixels high, so a baseline at y + 3 puts them on rows y - 2 to y + 2,
            // with the tick's row in the middle.
            painter.Text(kMeterMarks[mark], {bounds.left - 3, y + 3}, Align::Right, kTinyText, kFaint);
        } else {
            // The first mark starts at its position instead of straddling it, so it does not reach
            // out to the left.
            painter.Text(kMeterMarks[mark], {bounds.left + position, bounds.top - 2},
                         mark == 0 ? Align::Left : Align::Centre, kTinyText, kButtonTop);
        }
    }
}

void DrawSeat(CPainter& painter, const LayoutItem& item) {
    // Types without a well come back empty from WellOf, and go on to the cases below.
    if (const Rect well = WellOf(item); !well.IsEmpty()) {
        DrawWell(painter, well);
    }
    if (FamilyOf(item.type) == ControlFamily::Meter) {
        DrawMeterBed(painter, item);
    } else if (item.type == ControlType::PatchList) {
        DrawPatchListSheet(painter, ToRect(BoundsOf(item)), ListDescOf(item.type));
    } else if (item.type == ControlType::PartSelector) {
        const Rect well = WellOf(item);
        painter.Text("PART", {well.Center().x, well.top - 1}, Align::Centre, kTinyText, kCaption);
    }
}

// Low controls that stand in a row of knobs have their captions in line with the knobs'.
int CaptionGap(ControlType type) {
    switch (type) {
        case ControlType::Knob:
        case ControlType::CentreKnob: return 2;
        case ControlType::ActionButton: return 7;
        case ControlType::Switch:
        case ControlType::FilterTypeSelector: return 9;
        case ControlType::KeySelector: return 11;
        default: return 3;
    }
}

void DrawCaption(CPainter& painter, const LayoutItem& item) {
    constexpr int kLineHeight = 10;
    const Rect bounds = ToRect(BoundsOf(item));
    const Rect well = WellOf(item);
    // The well of a Spin ends just past the start of its increment button, so the caption is
    // centred on the whole control instead.
    const Rect owner = well.IsEmpty() || item.type == ControlType::Spin ? bounds : well;

    if (item.captionSide == CaptionSide::Left) {
        // A box without width, as high as a capital, is centred to find the baseline: in an owner
        // from 100 to 120, capitals of 8 stand from 106 to 114.
        const int baseline = owner.Centered({0, kLargeCaptionText.capitalHeight}).bottom;
        painter.Text(item.caption, {owner.left - 5, baseline}, Align::Right, kLargeCaptionText, kCaption);
        return;
    }

    const int gap = CaptionGap(item.type);
    const int extraLines = static_cast<int>(std::count(item.caption.begin(), item.caption.end(), '\n'));
    // Above, the last line's baseline is one gap away from the owner and the earlier lines are
    // stacked over it: two lines over a knob whose top is at 100 get baselines 88 and 98. Below,
    // the first line's capitals begin right after the gap.
    int baseline = item.captionSide == CaptionSide::Above ? owner.top - gap - extraLines * kLineHeight
                                                          : owner.bottom + gap + kCaptionText.capitalHeight;
    for (std::string_view rest = item.caption; !rest.empty(); baseline += kLineHeight) {
        const std::string_view line = rest.substr(0, rest.find('\n'));
        painter.Text(line, {owner.Center().x, baseline}, Align::Centre, kCaptionText, kCaption);
        // The last line has no line break to skip, so the step is cut to what is left;
        // remove_prefix must not go past the end.
        rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    }
}

}  // namespace

void DrawFittings(CPainter& painter, const PanelLayout& layout) {
    for (const LayoutGroup& group : layout.groups) {
        DrawCard(painter, ToRect(group.rect), group.title);
    }
    for (const LayoutItem& item : layout.items) {
        DrawSeat(painter, item);
    }
    for (const LayoutItem& item : layout.items) {
        DrawCaption(painter, item);
    }
    for (const LayoutCaption& caption : layout.captions) {
        painter.Text(caption.text, {caption.x, caption.baseline}, Align::Left, kCaptionText, kFaint);
    }
}

}  // namespace tessavilan
