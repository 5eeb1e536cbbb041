/*
 * Draws the knobs, one picture per frame, and the track and thumb of each slider.
 * AddKnobsAndFaders gives the skin a drawing function for each; for a knob, KnobAngle turns the
 * frame number into an angle and DrawKnob paints it. A slider needs no such frames, as its thumb
 * is a picture apart from the track.
 */
#include "palette.h"
#include "skin.h"
#include "surfaces.h"

namespace tessavilan {
namespace {

// A knob turns this many degrees to either side.
constexpr double kKnobSweep = 140;

// An even number of frames has no middle one, so on a centred knob the two nearest both point straight up.
double KnobAngle(int frame, int frameCount, bool centred) {
    if (!centred) {
        // Five frames give -140, -70, 0, 70 and 140. There must be at least two, or the divisor is
        // zero.
        return kKnobSweep * (2.0 * frame / (frameCount - 1) - 1);
    }
    // With 8 frames there are 3 steps to a side: frames 3 and 4 both give 0, frame 0 gives -140
    // and frame 7 gives 140. The count has to be even and at least 4.
    const int steps = frameCount / 2 - 1;
    return kKnobSweep * (frame <= steps ? frame - steps : frame - steps - 1) / steps;
}

// A steel cap inside a ring, which is lit from the resting place to the pointer.
void DrawKnob(CPainter& painter, double angle, bool centred) {
    constexpr double kRingRadius = 12;
    constexpr double kRingWidth = 2.2;
    constexpr double kCapRadius = 9;
    const Spot centre = {painter.Bounds().Width() / 2.0, painter.Bounds().Height() / 2.0 + 0.5};

    painter.Arc(centre, kRingRadius, -kKnobSweep, kKnobSweep, kRingWidth, kGroove);
    // Goes over the dark ring, so that one must come first. On a plain knob's first frame this arc
    // has no length.
    painter.Arc(centre, kRingRadius, centred ? 0 : -kKnobSweep, angle, kRingWidth, kBrass);
    if (centred) {
        painter.Ray(centre, 0, kRingRadius - 1.5, kRingRadius + 1.5, 2, kBrassLight);
    }

    // From back to front: shadow, dark rim, bevel, face and pointer. Each disc leaves just an edge
    // of the one before it in view.
    painter.Disc({centre.x, centre.y + 1.5}, kCapRadius + 0.6, kFrame);
    painter.Disc(centre, kCapRadius + 0.6, kGroove);
    painter.Disc(centre, kCapRadius, {kWhite, kButtonTop});
    painter.Disc(centre, kCapRadius - 1.5, {kSteel, kWell});
    painter.Ray(centre, angle, 1.5, kCapRadius, 2, kInk);
}

void DrawTrack(CPainter& painter, const SliderDesc& slider) {
    constexpr int kSlotWidth = 4;
    constexpr int kTickIntervals = 8;
    const Rect bounds = painter.Bounds();
    // Ticks mark where the thumb's middle can stand, so they begin half a thumb in: a travel of 80
    // and a thumb 20 long put them at 10, 20 and so on to 90.
    const Point thumbMiddle = {slider.thumb.width / 2, slider.thumb.height / 2};

    for (int tick = 0; tick <= kTickIntervals; ++tick) {
        const int x = thumbMiddle.x + slider.end.x * tick / kTickIntervals;
        const int y = thumbMiddle.y + slider.start.y * tick / kTickIntervals;
        // Ticks 0, 4 and 8, the ends and the middle, are longer.
        const int inset = tick % (kTickIntervals / 2) == 0 ? 1 : 3;
        painter.Fill(slider.vertical ? Rect{inset, y, bounds.right - inset, y + 1}
                                     : Rect{x, inset, x + 1, bounds.bottom - inset},
                     kButtonFoot);
    }
    const Size slot =
        slider.vertical ? Size{kSlotWidth, bounds.Height() - 4} : Size{bounds.Width() - 4, kSlotWidth};
    DrawGroove(painter, bounds.Centered(slot));
}

// A steel grip with a line across it, at the value.
void DrawThumb(CPainter& painter, bool vertical) {
    const Rect body = painter.Bounds().Inflated(-1, -1);
    painter.Fill(painter.Bounds(), kGroove, kCornerRadius);
    painter.Fill(body, {kWhite, kFaint}, kCornerRadius - 1);
    if (!vertical) {
        painter.Fill(body.Centered({2, body.Height() - 2}), kInk);
        return;
    }
    const Rect hollow = body.Inflated(0, -4);
    painter.Fill(hollow, {Mix(kSteel, kFaint, 0.6), kWhite});
    for (const int offset : {-9, -6, 6, 9}) {
        // The lower lines go down one pixel more, as the line at the value is two rows thick: -9
        // and -6 mirror 10 and 7 about rows 0 and 1.
        painter.Fill(hollow.Centered({hollow.Width() - 6, 1}).Moved({0, offset + (offset > 0)}), kFaint);
    }
    painter.Fill(body.Centered({body.Width(), 2}), kInk);
}

}  // namespace

void AddKnobsAndFaders(CSkin& skin) {
    for (const ControlType type : {ControlType::Knob, ControlType::CentreKnob}) {
        const ImageDesc& strip = KnobDescOf(type);
        const bool centred = type == ControlType::CentreKnob;
        // The lambda borrows the loop's variables, so it may be called only while this turn of the
        // loop lasts.
        skin.AddMasked(strip, kPanel, [&](CPainter& painter, int frame) {
            DrawKnob(painter, KnobAngle(frame, strip.frameCount, centred), centred);
        });
    }
    for (const SliderDesc& slider : kSliders) {
        skin.AddOpaque(slider.track, kPanel, [&](CPainter& painter, int) { DrawTrack(painter, slider); });
        skin.AddMasked(slider.thumb, kPanel,
                       [&](CPainter& painter, int) { DrawThumb(painter, slider.vertical); });
    }
}

}  // namespace tessavilan
