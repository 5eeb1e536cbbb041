#include "soundset/pitch.h"

#include <algorithm>
#include <complex>
#include <numbers>
#include <numeric>

#include "soundset/spectrum.h"

namespace tessavilan {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// How much too fast a note runs, as a share of its frequency, in a mean that is weighted by power.
struct Sharpness {
    double sum = 0;
    double weight = 0;

    double Get() const { return weight > 0 ? sum / weight : 0; }
};

// The sharpness from each multiple of `hop` to the next, by how far the harmonics turn against their
// expected frequencies. Each is looked at through a Hann window that reaches `reach` samples to either side.
std::vector<Sharpness> TrackSharpness(const Samples& samples, double period, Range harmonics, size_t reach,
                                      size_t hop) {
    std::vector<Sharpness> track(samples.size() / hop + 1);
    Samples padded(samples.size() + 2 * (reach + hop));
    std::copy(samples.begin(), samples.end(), padded.begin() + reach);

    std::vector<std::complex<double>> kernel(2 * reach);
    for (int harmonic = harmonics.low; harmonic <= harmonics.high && 2 * harmonic < period; ++harmonic) {
        const double step = kTurn * harmonic / period;
        for (size_t i = 0; i < kernel.size(); ++i) {
            kernel[i] = std::polar(1 - std::cos(kTurn * i / kernel.size()), -step * i);
        }
        const auto phasorAt = [&](size_t frame) {
            return std::inner_product(kernel.begin(), kernel.end(), &padded[frame * hop],
                                      std::complex<double>(), std::plus(),
                                      [](std::complex<double> tap, double sample) { return tap * sample; });
        };
        const std::complex<double> expectedTurn = std::polar(1.0, step * hop);
        std::complex<double> previous = phasorAt(0);
        for (size_t frame = 0; frame < track.size(); ++frame) {
            const std::complex<double> phasor = phasorAt(frame + 1);
            const std::complex<double> turn = phasor * std::conj(previous * expectedTurn);
            track[frame].sum += std::abs(turn) * std::arg(turn) / (step * hop);
            track[frame].weight += std::abs(turn);
            previous = phasor;
        }
    }
    return track;
}

// Reads the note more slowly where it is sharp, and faster where it is flat.
void FlattenPitch(Samples& samples, double period, size_t loopStart, size_t loopLength) {
    constexpr Range kHarmonics{1, 5};
    constexpr double kShortestReach = ToSamples(0.005);
    constexpr double kWidestVibrato = 0.05;
    constexpr size_t kHop = 32;

    const size_t reach = std::lround(period * std::max(2.0, std::round(kShortestReach / period)));
    std::vector<double> leads{0};
    for (const Sharpness& frame : TrackSharpness(samples, period, kHarmonics, reach, kHop)) {
        leads.push_back(leads.back() + kHop * std::clamp(frame.Get(), -kWidestVibrato, kWidestVibrato));
    }
    const auto rawLeadAt = [&](double position) {
        const double frame = std::clamp(position / kHop, 0.0, leads.size() - 2.0);
        const size_t whole = static_cast<size_t>(frame);
        return std::lerp(leads[whole], leads[whole + 1], frame - whole);
    };

    // Over one pass of the loop the note must neither gain nor lose, and lead as much as it lags.
    const double drift = (rawLeadAt(loopStart + loopLength) - rawLeadAt(loopStart)) / loopLength;
    double usual = 0;
    for (size_t i = loopStart; i < loopStart + loopLength; ++i) {
        usual += (rawLeadAt(i) - drift * i) / loopLength;
    }
    const double offset = std::remainder(usual, period);
    const auto leadAt = [&](double position) {
        return rawLeadAt(position) - drift * position -
               offset * position / std::max<double>(position, loopStart);
    };

    const Samples source = samples;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double at = static_cast<double>(i);
        samples[i] = Interpolate(source, at - leadAt(std::max(at - leadAt(at), 1.0)));
    }
}

// With the pitch flat, the colour still swings as the harmonics cross the body's resonances. Each cycle is
// blended with the mean of those about it, which keeps the attack and a little of the bow's or breath's
// noise.
void CalmTimbre(Samples& samples, double period, size_t swing) {
    constexpr double kLifeKept = 0.25;
    constexpr double kAttack = ToSamples(0.08);
    constexpr double kTransition = ToSamples(0.15);
    constexpr int kMostCycles = 24;

    const int cycles = static_cast<int>(std::lround(swing / period));
    const int count = std::min(cycles, kMostCycles);
    const Samples source = samples;
    for (size_t i = 0; i < samples.size(); ++i) {
        double mean = 0;
        for (int cycle = 0; cycle < count; ++cycle) {
            mean += Interpolate(source, i + (cycle * cycles / count - cycles / 2) * period) / count;
        }
        const double calm = (1 - kLifeKept) * FadeIn((i - kAttack) / kTransition);
        samples[i] = static_cast<float>(std::lerp<double>(source[i], mean, calm));
    }
}

}  // namespace

// The window draws the result towards the pitch that it expects, so the measurement is repeated from there.
double MeasurePitch(const Recording& recording, Range harmonics) {
    constexpr double kReachInPeriods = 6;
    constexpr int kRounds = 3;
    constexpr size_t kOnset = ToSamples(0.03);

    Recording heard = Unroll(recording, ToSamples(1.3));
    for (int round = 0; round < kRounds; ++round) {
        const double period = heard.GetPeriod();
        const size_t hop = std::lround(period);
        Sharpness whole;
        for (const Samples& samples : heard.channels) {
            const auto track = TrackSharpness(samples, period, harmonics, kReachInPeriods * period, hop);
            for (size_t frame = kOnset / hop; frame < track.size(); ++frame) {
                whole.sum += track[frame].sum;
                whole.weight += track[frame].weight;
            }
        }
        heard.pitch += 12 * std::log2(1 + whole.Get());
    }
    return heard.pitch;
}

// The window draws the result towards the pitch that it expects, so the measurement is repeated from there.
double MeasureSpread(const Recording& recording, Range harmonics, double from, double to) {
    constexpr int kRounds = 3;
    const Recording heard = Unroll(recording, ToSamples(to));
    Samples mix(heard.GetLength() - ToSamples(from));
    for (const Samples& samples : heard.channels) {
        MixInto(mix, std::span(samples).subspan(ToSamples(from)), 1);
    }
    const CSpectrum spectrum(mix, kRecordingRate);
    double pitch = recording.pitch;
    for (int round = 0; round < kRounds; ++round) {
        pitch += MeasureHarmonicSpread(spectrum, 440 * std::exp2((pitch - 69) / 12), harmonics) / 100;
    }
    return pitch;
}

// Between strokes, the partials of a roll run at the drum's pitch; each stroke that sets in turns their
// phases at once. The median passes over those turns, where a mean or the spectrum would count them.
double MeasureRoll(const Recording& recording, Range partials) {
    constexpr double kReachInPeriods = 2;  // to either side: four periods in all
    constexpr size_t kHop = ToSamples(0.005);
    constexpr int kRounds = 3;
    constexpr size_t kSettled = ToSamples(0.3), kLength = ToSamples(3.4);

    Recording heard = Unroll(recording, kLength);
    Samples mix(kLength);
    for (const Samples& samples : heard.channels) {
        MixInto(mix, samples, 1);
    }
    for (int round = 0; round < kRounds; ++round) {
        const double period = heard.GetPeriod();
        const auto track = TrackSharpness(mix, period, partials, std::lround(kReachInPeriods * period), kHop);
        std::vector<double> sharpness;
        for (size_t frame = kSettled / kHop; frame < kLength / kHop && frame < track.size(); ++frame) {
            sharpness.push_back(track[frame].Get());
        }
        if (sharpness.empty()) {
            break;
        }
        std::ranges::nth_element(sharpness, sharpness.begin() + sharpness.size() / 2);
        heard.pitch += 12 * std::log2(1 + sharpness[sharpness.size() / 2]);
    }
    return heard.pitch;
}

void RemoveVibrato(Recording& recording) {
    const size_t swing = recording.loopLength;
    const size_t settled = recording.GetLoopStart() + swing / 2;
    const double period = swing / std::max(std::round(swing / recording.GetPeriod()), 1.0);
    ProcessAsHeard(recording, swing, [&](Samples& samples) {
        FlattenPitch(samples, period, settled, swing);
        CalmTimbre(samples, period, swing);
    });
}

}  // namespace tessavilan
