#include "soundset/heard_pitch.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace tessavilan {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

}  // namespace

double EstimatePitch(std::span<const float> signal, double rate, double expected) {
    constexpr double kSearchOctaves = 1.5;
    const auto shortest = static_cast<size_t>(std::floor(rate / (expected * std::exp2(kSearchOctaves))));
    const auto longest = static_cast<size_t>(std::ceil(rate / (expected / std::exp2(kSearchOctaves))));
    const size_t window = std::max<size_t>(2048, 3 * longest);
    if (shortest < 2 || signal.size() < window + longest + 1) {
        return 0;
    }

    // d(τ) = Σ (x[i] − x[i + τ])², normalised by its mean over the periods up to τ.
    std::vector<double> normalised(longest + 2, 1.0);
    double sum = 0;
    for (size_t lag = 1; lag <= longest + 1; ++lag) {
        double difference = 0;
        for (size_t i = 0; i < window; ++i) {
            const double step = signal[i] - signal[i + lag];
            difference += step * step;
        }
        sum += difference;
        normalised[lag] = sum == 0 ? 1.0 : difference * lag / sum;
    }
    // The deepest dip: the period, or a multiple of it, which the caller tells apart by the harmonics. The
    // first dip below a threshold, as usual, can be the period of a strong upper harmonic instead, a fifth
    // too high.
    const size_t best = std::min_element(normalised.begin() + shortest, normalised.begin() + longest + 1) -
                        normalised.begin();
    if (normalised[best] >= 1.0) {
        return 0;
    }
    const double before = normalised[best - 1], at = normalised[best], after = normalised[best + 1];
    const double bend = before - 2 * at + after;
    const double offset = bend > 0 ? std::clamp(0.5 * (before - after) / bend, -0.5, 0.5) : 0.0;
    return rate / (static_cast<double>(best) + offset);
}

double MeasureRunningPartial(std::span<const float> signal, double rate, double frequency) {
    constexpr double kKernelPeriods = 4;
    constexpr double kHopSeconds = 0.005;
    const auto kernel = static_cast<size_t>(kKernelPeriods * rate / frequency);
    const auto hop = static_cast<size_t>(kHopSeconds * rate);
    const auto phasorAt = [&](size_t start) {
        std::complex<double> sum;
        for (size_t i = 0; i < kernel; ++i) {
            const double window = 0.5 - 0.5 * std::cos(kTurn * i / kernel);
            sum += window * signal[start + i] * std::polar(1.0, -kTurn * frequency * (start + i) / rate);
        }
        return sum;
    };
    std::vector<double> cents;
    std::complex<double> previous = phasorAt(0);
    for (size_t start = hop; start + kernel <= signal.size(); start += hop) {
        const std::complex<double> phasor = phasorAt(start);
        const double hertz = frequency + std::arg(phasor * std::conj(previous)) * rate / (kTurn * hop);
        cents.push_back(1200 * std::log2(std::max(hertz, 1.0) / frequency));
        previous = phasor;
    }
    if (cents.empty()) {
        return INFINITY;
    }
    std::ranges::nth_element(cents, cents.begin() + cents.size() / 2);
    return cents[cents.size() / 2];
}

}  // namespace tessavilan
