#include "soundset/heard_pitch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessavilan {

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

}  // namespace tessavilan
