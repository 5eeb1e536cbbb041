#include "soundset/treble_lift.h"

#include <cmath>

#include "dsp/interpolation_table.h"

namespace tessavilan {

// At a whole sample the voices weigh it and its neighbours by (s, m, s), with m + 2s = 1. That is
// m + 2s cos w, which factors into g (1 + r e^-iw)(1 + r e^iw) with r / (1 + r^2) = s / m and g = s / r. As
// r < 1, the inverse is a one-pole filter run forwards and then backwards.
void LiftTreble(Recording& recording, double share) {
    const double side = share * (kInterpolationTable[0] + kInterpolationTable[2]) / 2;
    if (side <= 0) {
        return;
    }
    const double middle = 1 - 2 * side;
    const double pole = (middle - std::sqrt(middle * middle - 4 * side * side)) / (2 * side);
    const double gain = pole / side;
    // The filter's memory falls below 1e-12 within so many samples.
    const auto reach = static_cast<size_t>(std::ceil(-12 / std::log10(pole)));

    ProcessAsHeard(recording, reach, [&](Samples& samples) {
        double state = 0;
        for (float& sample : samples) {
            state = sample - pole * state;
            sample = static_cast<float>(state);
        }
        state = 0;
        for (size_t i = samples.size(); i-- > 0;) {
            state = samples[i] - pole * state;
            samples[i] = static_cast<float>(gain * state);
        }
    });
}

}  // namespace tessavilan
