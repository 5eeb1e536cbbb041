/*
 * Translates parameter values to and from the host's 0..1 and a controller's 0..127. Each function
 * looks up the parameter's kind and works from the scale found there, so it keeps no state and
 * does not touch the parameter itself. The two directions are not exact inverses, because rounding
 * and clamping lose detail.
 */
#include "params/value_conversion.h"

#include <algorithm>
#include <cmath>

#include "engine/midi.h"
#include "params/param_table.h"

namespace tessavilan {
namespace {

constexpr ValueRange kControllerValues = {0, kMidiValueMax};
constexpr int kFirstOnValue = 64;

// Rounds to the nearest whole number, halves upwards, for a dividend of 0 or more and a divisor
// above 0: 7 / 2 gives (14 + 2) / 4 = 4.
int DivideRounding(int dividend, int divisor) {
    return (2 * dividend + divisor) / (2 * divisor);
}

}  // namespace

std::optional<int> ConvertParamFromNormalized(ParamId id, float normalized) {
    const FloatScale& scale = KindOf(id).floatScale;
    // NaN has to be caught here: clamp would let it through, and converting it to int is
    // undefined.
    if (scale.span == 0 || std::isnan(normalized)) {
        return std::nullopt;
    }
    // The steps are cut to an int before the base is added. They are never negative, so the cut
    // always goes down, even where the base is negative: span 128 and base -64 turn 0.25 into 32 -
    // 64 = -32. At 1.0 the sum is 64, which the range brings back to its end.
    const double steps = scale.span * std::clamp<double>(normalized, 0.0, 1.0) + (scale.rounds ? 0.5 : 0.0);
    return scale.range.Clamp(scale.base + static_cast<int>(steps));
}

std::optional<float> ConvertParamToNormalized(ParamId id, int value) {
    const FloatScale& scale = KindOf(id).floatScale;
    if (scale.span == 0) {
        return std::nullopt;
    }
    // Subtracting as double avoids an int overflow for extreme values.
    return static_cast<float>(std::clamp((static_cast<double>(value) - scale.base) / scale.span, 0.0, 1.0));
}

std::optional<int> ConvertParamFromMidiValue(ParamId id, int controllerValue) {
    if (!kControllerValues.Contains(controllerValue)) {
        return std::nullopt;
    }
    const auto& [curve, base, range] = KindOf(id).controllerScale;
    const int value = base + controllerValue;
    switch (curve) {
        case ControllerCurve::Offset: return range.Clamp(value);
        case ControllerCurve::Step: return range.Contains(value) ? std::optional(value) : std::nullopt;
        case ControllerCurve::Switch: return controllerValue >= kFirstOnValue ? range.max : range.min;
        case ControllerCurve::Trigger: return controllerValue > 0 ? std::optional(value) : std::nullopt;
        case ControllerCurve::Stretch:
            // With a range of 0..20, controller value 64 gives 1280 / 127, rounded to 10; the way
            // back gives 1270 / 20, rounded to 64.
            return range.min + DivideRounding((range.max - range.min) * controllerValue, kMidiValueMax);
        case ControllerCurve::None: break;
    }
    return std::nullopt;
}

std::optional<int> ConvertParamToMidiValue(ParamId id, int value) {
    const auto& [curve, base, range] = KindOf(id).controllerScale;
    switch (curve) {
        case ControllerCurve::Offset:
        case ControllerCurve::Step:
            // Setters that clamp report the value they were given, which need not fit a data byte.
            return std::clamp(value, base, base + kMidiValueMax) - base;
        case ControllerCurve::Switch: return value >= range.max ? kMidiValueMax : 0;
        case ControllerCurve::Trigger: return kMidiValueMax;
        case ControllerCurve::Stretch:
            // The range must hold more than one value, or this would divide by 0.
            return DivideRounding(kMidiValueMax * (range.Clamp(value) - range.min), range.max - range.min);
        case ControllerCurve::None: break;
    }
    return std::nullopt;
}

}  // namespace tessavilan
