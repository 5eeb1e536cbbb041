#pragma once

#include "soundset/recording.h"

namespace tessavilan {

// A second-order filter. Only peaks and shelves have a gain.
struct Band {
    enum class Kind { LowPass, HighPass, Peak, HighShelf };

    Kind kind = Kind::Peak;
    double hertz = 0;
    double decibels = 0;
    double q = 0.707;

    auto operator<=>(const Band&) const = default;
};

void ApplyBand(Samples& samples, const Band& band);

}  // namespace tessavilan
