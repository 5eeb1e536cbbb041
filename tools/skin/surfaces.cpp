/*
 * Paints the surfaces that several kinds of control share, and places the segments and marks of
 * meters. Depth comes from layering: a shape is filled in an edge colour, then covered from one
 * pixel lower, which leaves a thin line along the top. The order of the fills therefore matters.
 * The meter functions work from the two ends in a MeterDesc, so segments and scale marks stay
 * aligned.
 */
#include "surfaces.h"

#include <cstdlib>

#include "palette.h"

namespace tessavilan {

Color DrawKeyCap(CPainter& painter, const Rect& rect, bool lit) {
    const Paint face = lit ? Paint(kBrassLight, kBrass) : Paint(kButtonTop, kButtonFoot);
    // The pixel left around the cap shows the groove, and the cap's corner radius shrinks by one
    // to run parallel to it.
    const Rect cap = rect.Inflated(-1, -1);
    painter.Fill(rect, kGroove, kCornerRadius);
    painter.Fill(cap, {Mix(face.top, kWhite, 0.25), face.bottom}, kCornerRadius - 1);
    painter.Fill({cap.left, cap.top + 1, cap.right, cap.bottom}, face, kCornerRadius - 1);
    return lit ? kInk : kWhite;
}

void DrawGroove(CPainter& painter, const Rect& rect, double cornerRadius) {
    painter.Fill(rect, kGroove, cornerRadius);
}

void DrawWell(CPainter& painter, const Rect& rect) {
    painter.Fill(rect, kSteel, 2);
    painter.Fill({rect.left, rect.top + 1, rect.right, rect.bottom}, kWell, 2);
}

void DrawCard(CPainter& painter, const Rect& rect, std::string_view title) {
    constexpr int kHeadingHeight = 11;
    painter.Fill(rect, kPanelEdge, kCornerRadius);
    painter.Fill({rect.left, rect.top + 1, rect.right, rect.bottom}, kPanel, kCornerRadius);
    if (!title.empty()) {
        const Rect heading = {rect.left, rect.top, rect.right, rect.top + kHeadingHeight};
        painter.Fill(heading, kPanelEdge, kCornerRadius);
        // Squares off the lower corners of the heading, so that it meets the body of the card in a
        // straight line.
        painter.Fill({heading.left, heading.Center().y, heading.right, heading.bottom}, kPanelEdge);
        painter.CentredText(title, heading.Moved({0, 1}), kHeadingText, kBrassLight);
    }
}

void DrawMeterSegments(CPainter& painter, const MeterDesc& meter, Point at, bool lit) {
    constexpr int kPitch = 3;
    constexpr int kThickness = 2;
    // Fractions of the bar: -12 dB, and the last 2 dB.
    constexpr double kAmberFrom = 0.8;
    constexpr double kRedFrom = 0.97;

    const int length = std::abs(meter.fullEnd - meter.emptyEnd);
    // The empty end itself is always shown lit, so the segments begin one pixel on.
    for (int start = 1; start <= length + 1; start += kPitch) {
        const double fraction = static_cast<double>(start) / length;
        const Color colour = fraction >= kRedFrom ? kRed : fraction >= kAmberFrom ? kAmber : kGreen;
        const Rect segment =
            meter.vertical ? Rect::At({1, meter.emptyEnd - start - 1}, {meter.strip.width - 2, kThickness})
                           : Rect::At({meter.emptyEnd + start, 0}, {kThickness, meter.strip.height});
        painter.Fill(segment.Moved(at), lit ? colour : Mix(kGroove, colour, 0.17));
    }
}

int MeterMarkPosition(const MeterDesc& meter, size_t mark) {
    constexpr int kSteps = std::size(kMeterMarks) - 1;
    // Multiplies before dividing to keep the precision of whole numbers. From an empty end of 100
    // to a full end of 0, mark 4 lies at 100 - 100 * 4 / 5 = 20. The signed difference makes it
    // work in either direction.
    return meter.emptyEnd + (meter.fullEnd - meter.emptyEnd) * static_cast<int>(mark) / kSteps;
}

}  // namespace tessavilan
