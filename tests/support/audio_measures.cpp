/*
 * Measures level, difference, onset, pitch and amplitude on spans of samples, mostly in a single
 * pass. Peak and difference share one folding step, so both turn a NaN into infinity, and the
 * largest step is a difference between the signal and itself one sample later. No function keeps
 * state or changes its input.
 */
#include "support/audio_measures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <numeric>

namespace tessavilan {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kTurn = 2 * std::numbers::pi;

// The NaN test has to come first: std::max would compare false against a NaN and keep the old
// peak, hiding the bad sample.
double RaiseTo(double peak, double value) {
    return std::isnan(value) ? kInfinity : std::max(peak, std::abs(value));
}

}  // namespace

std::vector<float> TakeChannel(Signal interleaved, int channel, int channelCount) {
    std::vector<float> samples;
    for (size_t index = channel; index < interleaved.size(); index += channelCount) {
        samples.push_back(interleaved[index]);
    }
    return samples;
}

Signal SliceSeconds(Signal signal, double rate, double from, double to) {
    // Both ends are clamped, so a start beyond the end gives an empty span. Times must not be
    // negative, as they become size_t. At 44,100 Hz, 0.5 to 1 gives samples 22,050 to 44,099.
    const size_t end = std::min(signal.size(), static_cast<size_t>(to * rate));
    return signal.first(end).subspan(std::min(end, static_cast<size_t>(from * rate)));
}

double MeasurePeak(Signal signal) {
    return std::accumulate(signal.begin(), signal.end(), 0.0, RaiseTo);
}

double MeasureRms(Signal signal) {
    double energy = 0;
    for (const double sample : signal) {
        energy += sample * sample;
    }
    return signal.empty() ? 0 : std::sqrt(energy / signal.size());
}

double MeasureLargestStep(Signal signal) {
    // The empty case is apart because size() - 1 would wrap.
    return signal.empty() ? 0 : MeasureDifference(signal.first(signal.size() - 1), signal.subspan(1));
}

double MeasureDifference(Signal a, Signal b) {
    if (a.size() != b.size()) {
        return kInfinity;
    }
    return std::inner_product(a.begin(), a.end(), b.begin(), 0.0, RaiseTo, std::minus<double>());
}

std::optional<size_t> FindOnset(Signal signal, double threshold) {
    for (size_t index = 0; index < signal.size(); ++index) {
        if (std::abs(signal[index]) > threshold) {
            return index;
        }
    }
    return std::nullopt;
}

double MeasureFrequency(Signal signal, double rate) {
    const double mean =
        std::accumulate(signal.begin(), signal.end(), 0.0) / std::max<size_t>(signal.size(), 1);

    // A swing counts only after the signal has been well below its mean, so that ripple makes none.
    const double trough = mean - 0.1 * (MeasurePeak(signal) - std::abs(mean));
    // Eleven crossings over 1,000 samples at 44,100 Hz are ten cycles, so 441 Hz.
    std::vector<double> crossings;
    bool armed = false;
    for (size_t index = 1; index < signal.size(); ++index) {
        const double before = signal[index - 1];
        armed = armed || before < trough;
        if (armed && signal[index] >= mean) {
            // The crossing is interpolated between the two samples. Each position is one sample
            // late, which cancels out, as only the distance between crossings is used.
            crossings.push_back(index + (mean - before) / (signal[index] - before));
            armed = false;
        }
    }
    return crossings.size() < 2 ? 0 : rate * (crossings.size() - 1) / (crossings.back() - crossings.front());
}

// One bin of a Fourier transform under a Hann window, whose mean is a half.
double MeasureAmplitudeAt(Signal signal, double rate, double frequency) {
    std::complex<double> sum;
    for (size_t index = 0; index < signal.size(); ++index) {
        const double window = 0.5 - 0.5 * std::cos(kTurn * index / signal.size());
        sum += window * signal[index] * std::polar(1.0, kTurn * frequency * index / rate);
    }
    // A sine of amplitude A adds up to A / 4 per sample, half from the correlation and half from
    // the window, hence the 4. With A = 0.5 over 1,000 samples the sum is 125, and 4 * 125 / 1,000
    // is 0.5 again.
    return signal.empty() ? 0 : 4 * std::abs(sum) / signal.size();
}

double ToDecibels(double ratio) {
    return 20 * std::log10(ratio);
}

double CentsBetween(double frequency, double reference) {
    return 1200 * std::log2(frequency / reference);
}

double KeyToFrequency(double key) {
    return 440 * std::exp2((key - 69) / 12);
}

}  // namespace tessavilan
