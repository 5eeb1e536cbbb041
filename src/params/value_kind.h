#pragma once

#include <algorithm>
#include <cstdint>

#include "params/value_text.h"

namespace tessavilan {

struct ValueRange {
    int min = 0;
    int max = 0;

    constexpr bool Contains(int value) const { return value >= min && value <= max; }
    constexpr int Clamp(int value) const { return std::clamp(value, min, max); }
    constexpr int Count() const { return max - min + 1; }
};

// What a setter makes of a value outside the parameter's range.
enum class OutOfRange : uint8_t {
    Refuse,    // nothing is stored or reported
    Clamp,     // the nearest end is stored
    Ignore,    // nothing is stored, but the change is reported all the same
    AsSwitch,  // above 0 is on, the rest off
    Pass,      // the parameter has no range
};

// The host's 0..1: the float q stands for the value base + span * q, held within the range.
struct FloatScale {
    int span = 0;  // 0: the host cannot automate the parameter
    int base = 0;
    ValueRange range = {};
    bool rounds = false;  // to the nearest value; otherwise down
};

// A controller's 0..127.
struct ControllerScale {
    enum class Curve : uint8_t {
        None,     // no controller can be bound to the parameter
        Offset,   // base + m, held within the range
        Step,     // base + m, and nothing outside the range
        Switch,   // the ends of the range, changing over at 64
        Trigger,  // any m but 0 fires
        Stretch,  // the whole range, spread over 0..127
    };

    Curve curve = Curve::None;
    int base = 0;
    ValueRange range = {};
};

// Everything about a parameter's values, which many parameters have in common. The scales have ranges of
// their own because some reach further than the setter does, and recorded songs depend on them as they are.
struct ValueKind {
private:
    // First, because Clang needs a constexpr template defined before its callers are.
    template <typename Member>
    constexpr ValueKind With(Member ValueKind::*member, Member value) const {
        ValueKind kind = *this;
        kind.*member = value;
        return kind;
    }

public:
    ValueRange range = {};
    OutOfRange outOfRange = OutOfRange::Refuse;
    FloatScale floatScale = {};
    ControllerScale controllerScale = {};
    TextFormat text = nullptr;

    constexpr ValueKind Shown(TextFormat format) const { return With(&ValueKind::text, format); }
    constexpr ValueKind Beyond(OutOfRange rule) const { return With(&ValueKind::outOfRange, rule); }
    constexpr ValueKind Settable(ValueRange values) const { return With(&ValueKind::range, values); }
    constexpr ValueKind Automated(FloatScale scale) const { return With(&ValueKind::floatScale, scale); }
    constexpr ValueKind NotAutomated() const { return Automated({}); }
    constexpr ValueKind Controlled(ControllerScale scale) const {
        return With(&ValueKind::controllerScale, scale);
    }
};

using ControllerCurve = ControllerScale::Curve;

// A range that neither the host nor a controller reaches.
constexpr ValueKind Unscaled(int min, int max) {
    return {.range = {min, max}};
}

// A few steps: the host's 0..1 is divided evenly among them, and a controller counts them from 0.
constexpr ValueKind Steps(int min, int max) {
    const ValueRange range = {min, max};
    return Unscaled(min, max)
        .Automated({range.Count(), min, range, true})
        .Controlled({ControllerCurve::Step, min, range});
}

// Either side of 0, which lies at the middle of both scales.
constexpr ValueKind Centred(int reach) {
    const ValueRange range = {-reach, reach};
    return Unscaled(-reach, reach)
        .Automated({128, -64, range})
        .Controlled({ControllerCurve::Offset, -64, range})
        .Shown(FormatSigned);
}

// Without a range or a text: what is only read, and what acts on any value.
inline constexpr ValueKind kAnyValue = ValueKind().Beyond(OutOfRange::Pass);

inline constexpr ValueKind kSevenBitValue = Unscaled(0, 127)
                                                .Automated({128, 0, {0, 127}})
                                                .Controlled({ControllerCurve::Offset, 0, {0, 127}})
                                                .Shown(FormatNumber);

// The widest of the centred kinds. Its float scale alone goes down to -64.
inline constexpr ValueKind kOffsetValue = Centred(63).Automated({128, -64, {-64, 63}});

inline constexpr ValueKind kOptionValue = Unscaled(0, 1).Beyond(OutOfRange::AsSwitch);

inline constexpr ValueKind kSwitchValue =
    kOptionValue.Automated({1, 0, {0, 1}, true}).Controlled({ControllerCurve::Switch, 0, {0, 1}});

// Whether both waves of a stereo pair play.
enum StereoValue : int { kStereoUnavailable = 0, kStereoOff = 1, kStereoOn = 2 };

inline constexpr ValueKind kStereoValue =
    kAnyValue.Controlled({ControllerCurve::Switch, 0, {kStereoOff, kStereoOn}});

}  // namespace tessavilan
