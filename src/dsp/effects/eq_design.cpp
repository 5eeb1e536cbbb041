#include "dsp/effects/eq_design.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace tessavilan {
namespace {

constexpr double kLowCorner = 200;  // Hz
constexpr double kHighCorner = 2000;

double Amplitude(int decibels) {
    return std::pow(10.0, decibels / 20.0);
}

}  // namespace

// The corner is where the shelf starts to leave the flat part: the zero of a boost, the pole of a cut.
FirstOrder DesignLowShelf(int gain, int sampleRate) {
    const double v = Amplitude(gain);
    return Shelf(BilinearPole(Prewarp(kLowCorner, sampleRate) / std::max(v, 1.0)), v, 1);
}

FirstOrder DesignHighShelf(int gain, int sampleRate) {
    const double v = Amplitude(gain);
    return Shelf(BilinearPole(Prewarp(kHighCorner, sampleRate) * std::max(v, 1.0)), 1, v);
}

PeakBand DesignPeakBand(int gain, double frequency, double q, int sampleRate) {
    const double w0 = 2 * std::numbers::pi * frequency / sampleRate;
    const double alpha = std::sin(w0) * std::tan(w0 / 2) / (w0 * q);

    // A boost adds p (1 - z^-2) / (1 + a1 z^-1 + a2 z^-2) to the direct path; so does its inverse.
    double p = (Amplitude(std::abs(gain)) - 1) * alpha / (1 + alpha);
    double a1 = -2 * std::cos(w0) / (1 + alpha);
    double a2 = (1 - alpha) / (1 + alpha);
    if (gain < 0) {
        a1 /= 1 + p;
        a2 = (a2 - p) / (1 + p);
        p = -p / (1 + p);
    }

    // This coupling keeps both integrators near the level of the output, whatever the centre.
    const double coupling = 2 * std::sin(w0 / 2);
    return {static_cast<float>(p), static_cast<float>(coupling), static_cast<float>(-1 - a1),
            static_cast<float>(-(1 + a1 + a2) / coupling)};
}

}  // namespace tessavilan
