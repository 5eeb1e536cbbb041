#include "dsp/effects/first_order.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessavilan {
namespace {

float TruncateToQ15(float value) {
    return FromQ15(std::min(static_cast<int>(value * kQ15One), kQ15Max));
}

}  // namespace

double Prewarp(double frequency, int sampleRate) {
    return std::tan(std::numbers::pi * frequency / sampleRate);
}

double BilinearPole(double corner) {
    return (1 - corner) / (1 + corner);
}

FirstOrder Shelf(double pole, double lowGain, double highGain) {
    const double low = lowGain * (1 - pole) / 2;
    const double high = highGain * (1 + pole) / 2;
    return {static_cast<float>(low + high), static_cast<float>(low - high), static_cast<float>(pole)};
}

int ToQ15(double value) {
    return std::clamp(static_cast<int>(std::round(value * kQ15One)), -kQ15One, kQ15Max);
}

FirstOrder ShelfQ15(double frequency, int sampleRate, double lowGain, double highGain) {
    // A corner above half the sample rate folds back below it.
    const int pole = ToQ15(BilinearPole(std::abs(Prewarp(frequency, sampleRate))));
    const FirstOrder exact = Shelf(FromQ15(pole), lowGain, highGain);
    if (pole == -kQ15One) {
        // The zero cancels the pole on the unit circle, where rounding errors would ring for ever.
        return {TruncateToQ15(exact.b0), 0, 0};
    }
    return {TruncateToQ15(exact.b0), TruncateToQ15(exact.b1), exact.a1};
}

FirstOrder OnePoleQ15(double frequency, int sampleRate, int unity) {
    const double c = 2 - std::cos(2 * std::numbers::pi * frequency / sampleRate);
    const int pole = ToQ15(c - std::sqrt(c * c - 1));
    return {FromQ15(unity - pole), 0, FromQ15(pole)};
}

}  // namespace tessavilan
