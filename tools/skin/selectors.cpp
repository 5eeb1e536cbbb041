/*
 * Draws the image strips of the controls that pick one of several choices, and of the numbered
 * part badges. AddSelectors hands each selector's labels and a drawing function to AddChoices,
 * which goes through the selector's hot rectangles for every frame and passes the result to the
 * CSkin. The segment styles share DrawSegmentFace, which fills the face and returns the colour for
 * the label, so the face is painted before its text. Badges are built separately, because their
 * frames stand for instrument families and not for choices.
 */
#include <string>
#include <vector>

#include "palette.h"
#include "skin.h"
#include "surfaces.h"

namespace tessavilan {
namespace {

using Labels = std::vector<std::string_view>;

// Frame n shows choice n as the chosen one. drawChoice(painter, rectangle, label, chosen) draws each.
void AddChoices(CSkin& skin, ControlType type, const Labels& labels,
                const std::function<void(CPainter&, const Rect&, std::string_view, bool)>& drawChoice) {
    const SelectorDesc& selector = SelectorDescOf(type);
    const auto drawFrame = [&](CPainter& painter, int frame) {
        for (size_t i = 0; i < selector.hotRects.size(); ++i) {
            // Labels are matched to hot rectangles by position. Too few of them make at() throw,
            // while surplus ones are ignored.
            drawChoice(painter, ToRect(selector.hotRects[i]), labels.at(i), static_cast<int>(i) == frame);
        }
    };
    if (selector.masked) {
        skin.AddMasked(selector.strip, kPanel, drawFrame);
    } else {
        skin.AddOpaque(selector.strip, kPanel, drawFrame);
    }
}

Color DrawSegmentFace(CPainter& painter, const Rect& rect, bool chosen) {
    painter.Fill(rect, chosen ? Paint(kBrassLight, kBrass) : Paint(kButtonFoot, kPanelEdge), 2);
    return chosen ? kInk : kCaption;
}

void DrawSegment(CPainter& painter, const Rect& rect, std::string_view label, bool chosen) {
    // Leaves the last column bare, which separates the segment from its neighbour on the right.
    const Rect face = {rect.left, rect.top, rect.right - 1, rect.bottom};
    painter.CentredText(label, face, kCaptionText, DrawSegmentFace(painter, face, chosen));
}

void DrawStackedSegment(CPainter& painter, const Rect& rect, std::string_view label, bool chosen) {
    // Stacked segments meet at top and bottom, so the gap is a row instead of a column.
    const Rect face = {rect.left, rect.top, rect.right, rect.bottom - 1};
    painter.CentredText(label, face, kTinyText, DrawSegmentFace(painter, face, chosen));
}

void DrawDigitSegment(CPainter& painter, const Rect& rect, std::string_view label, bool chosen) {
    painter.CentredText(label, rect.Moved({1, 0}), kCaptionText, DrawSegmentFace(painter, rect, chosen));
}

// The chosen tab is one sheet with the list below it.
void DrawListTab(CPainter& painter, const Rect& rect, std::string_view label, bool chosen) {
    // Reaches below the hot rectangle by 3 pixels, the corner radius, so the lower corners round
    // off outside it and the sides run straight down to the list. The label is still centred in
    // the original height.
    const Rect tab = {rect.left + 1, rect.top, rect.right, rect.bottom + 3};
    painter.Fill(tab, chosen ? Paint(kWhite, kWell) : Paint(kButtonFoot, kHeading), kCornerRadius);
    painter.CentredText(label, {tab.left, rect.top, tab.right, rect.bottom}, kCaptionText,
                        chosen ? kInk : kCaption);
}

void AddPartBadges(CSkin& skin) {
    // Relies on the badge types following one another in ControlType, with LastPartBadge as the
    // last.
    for (int part = 0; PartBadgeType(part) <= ControlType::LastPartBadge; ++part) {
        const SelectorDesc& badge = SelectorDescOf(PartBadgeType(part));
        skin.AddOpaque(badge.strip, kPanel, [&](CPainter& painter, int family) {
            // The frame number indexes the families, so a badge strip may not have more frames
            // than kInstrumentFamilies has entries.
            const Color colour = kInstrumentFamilies[family].colour;
            const Rect face = {0, 0, badge.width, badge.height};
            painter.Fill(face, {Mix(colour, kWhite, 0.25), colour}, kCornerRadius);
            painter.CentredText(std::to_string(part + 1), face, kBadgeText, kInk);
        });
    }
}

}  // namespace

void AddSelectors(CSkin& skin) {
    AddPartBadges(skin);
    AddChoices(skin, ControlType::BankTabs, {"PRESET", "USER"}, DrawSegment);
    AddChoices(skin, ControlType::GroupTabs,
               {"String Sect.", "Solo Strings", "Brass Sect.", "Solo Brasses", "Woodwinds", "Key&Perc.",
                "Rhythm Set"},
               DrawListTab);
    AddChoices(skin, ControlType::ReverbTypeSelector, {"ROOM", "HALL", "PLATE"}, DrawSegment);
    AddChoices(skin, ControlType::ChorusTypeSelector, {"CHORUS", "DELAY"}, DrawSegment);
    AddChoices(skin, ControlType::FilterTypeSelector, {"OFF", "LPF", "HPF"}, DrawStackedSegment);
    AddChoices(skin, ControlType::OutputBusSelector, {"1", "2", "3", "4"}, DrawDigitSegment);
}

}  // namespace tessavilan
