/*
 * Filters samples in place through one second-order band. The settings are first turned into a
 * frequency factor, a damping and three mixing weights; then each sample passes through two
 * integrators whose states carry over to the next. Both states start at zero on each call, so a
 * recording has to be passed whole and not in pieces.
 */
#include "soundset/equaliser.h"

#include <algorithm>
#include <numbers>

namespace tessavilan {

// A state-variable filter with trapezoidal integrators, whose three outputs mix into each kind of band.
void ApplyBand(Samples& samples, const Band& band) {
    constexpr double kHighestHertz = 0.45 * kRecordingRate;
    const double gain = DecibelsToGain(band.decibels);
    // The tangent makes up for the way the integrators bend the frequency scale. It grows without
    // limit towards half the sampling rate, hence the cap at 0.45 of it.
    double frequency = std::tan(std::numbers::pi * std::min(band.hertz, kHighestHertz) / kRecordingRate);
    double damping = 1 / band.q;

    struct {
        double low, band, high;
    } mix{};
    switch (band.kind) {
        case Band::Kind::LowPass: mix = {1, 0, 0}; break;
        case Band::Kind::HighPass: mix = {0, 0, 1}; break;
        case Band::Kind::Peak:
            // At the centre frequency the low and high outputs cancel, leaving the middle one.
            // With a gain of 4 and a q of 1, damping becomes 0.5, the middle output is twice the
            // input and its weight is 2, which gives 4.
            damping /= std::sqrt(gain);
            mix = {1, damping * gain, 1};
            break;
        case Band::Kind::HighShelf:
            // Low frequencies keep a weight of 1 and high ones get the full gain. Shifting the
            // frequency by the fourth root of the gain puts the middle of the slope at the given
            // hertz.
            frequency *= std::pow(gain, 0.25);
            mix = {1, damping * std::sqrt(gain), gain};
            break;
    }

    // The high output depends on the other two, which depend on it in turn. This factor solves
    // that loop at once, without a sample of delay.
    const double feedback = 1 / (1 + frequency * (frequency + damping));
    double bandState = 0;
    double lowState = 0;
    for (float& sample : samples) {
        const double high = (sample - (damping + frequency) * bandState - lowState) * feedback;
        const double middle = bandState + frequency * high;
        const double low = lowState + frequency * middle;
        bandState = 2 * middle - bandState;
        lowState = 2 * low - lowState;
        sample = static_cast<float>(mix.low * low + mix.band * middle + mix.high * high);
    }
}

}  // namespace tessavilan
