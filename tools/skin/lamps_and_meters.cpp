/*
 * Adds the lamps and level meters, whose frame number says whether they are lit: 0 is off,
 * anything else on. Glass lamps come from a table of colours and backdrops, the edited lamp is a
 * symbol, and meters are rows of segments.
 */
#include <algorithm>

#include "palette.h"
#include "skin.h"
#include "surfaces.h"

namespace tessavilan {
namespace {

struct Lamp {
    ControlType type;
    Color colour;
    Color backdrop;
};

// An effect's lamp sits on a tab, which is lighter or darker as its page is shown or not.
constexpr Lamp kGlassLamps[] = {
    {ControlType::EffectLamp, kGreen, Mix(kHeading, kPanel, 0.5)},
    {ControlType::ActivityLamp, kGreen, kPanel},
    {ControlType::MasterPeakLamp, kRed, kPanel},
    {ControlType::PartPeakLamp, kRed, kPanel},
};

void DrawGlassLamp(CPainter& painter, Color colour, bool lit) {
    const Rect bounds = painter.Bounds();
    // Half the shorter side makes a square lamp round and a longer one a pill. The glass lies a
    // pixel inside, and its radius is one smaller to keep the rim even.
    const double radius = std::min(bounds.Width(), bounds.Height()) / 2.0;
    const Paint glass = lit ? Paint(Mix(colour, kWhite, 0.45), colour)
                            : Paint(Mix(kGroove, colour, 0.3), Mix(kGroove, colour, 0.18));
    DrawGroove(painter, bounds, radius);
    painter.Fill(bounds.Inflated(-1, -1), glass, radius - 1);
}

}  // namespace

void AddLampsAndMeters(CSkin& skin) {
    for (const Lamp& lamp : kGlassLamps) {
        skin.AddMasked(LampDescOf(lamp.type), lamp.backdrop,
                       [&](CPainter& painter, int lit) { DrawGlassLamp(painter, lamp.colour, lit != 0); });
    }
    skin.AddMasked(LampDescOf(ControlType::EditedLamp), kWell, [](CPainter& painter, int lit) {
        painter.Symbol("edited", painter.Bounds(), lit != 0 ? kEditedMark : Mix(kWell, kSteel, 0.35));
    });
    for (const MeterDesc& meter : kMeters) {
        // The background's unlit segments come from the same function, so the two line up.
        skin.AddMasked(meter.strip, kGroove,
                       [&](CPainter& painter, int lit) { DrawMeterSegments(painter, meter, {}, lit != 0); });
    }
}

}  // namespace tessavilan
