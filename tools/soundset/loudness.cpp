/*
 * Levels are judged by power, the squares of the samples averaged over time. MeasureLoudness boils
 * that down to one figure on a filtered copy, while SteadyLevel and TrimToSilence use the
 * unfiltered power to reshape the recording in place.
 */
#include "soundset/loudness.h"

#include <algorithm>
#include <numeric>

#include "soundset/equaliser.h"

namespace tessavilan {
namespace {

using Powers = std::vector<double>;

// The mean of the `width` values about each, or of as many of them as there are.
Powers Average(const Powers& values, size_t width) {
    // The leading 0 makes sums[to] - sums[from] the total of [from, to), at the same cost for any
    // width. With 10 values and a width of 4, i = 5 averages values 3 to 7, and i = 1 only 0 to 3,
    // divided by 4, so the ends are not dimmed.
    Powers sums(values.size() + 1);
    std::partial_sum(values.begin(), values.end(), sums.begin() + 1);
    Powers means(values.size());
    for (size_t i = 0; i < means.size(); ++i) {
        const size_t from = i - std::min(i, width / 2);
        const size_t to = std::min(i + width / 2 + 1, values.size());
        means[i] = (sums[to] - sums[from]) / static_cast<double>(to - from);
    }
    return means;
}

Powers SumOfSquares(std::span<const Samples> channels) {
    // Needs at least one channel, and none shorter than the first.
    Powers powers(channels.front().size());
    for (const Samples& samples : channels) {
        for (size_t i = 0; i < powers.size(); ++i) {
            powers[i] += samples[i] * samples[i];
        }
    }
    return powers;
}

}  // namespace

double MeasureLoudness(const Recording& recording) {
    constexpr size_t kHeard = ToSamples(1.3);
    constexpr size_t kOnset = ToSamples(0.1);
    constexpr size_t kMoment = ToSamples(0.15);

    Recording heard = Unroll(recording, kHeard);
    for (Samples& samples : heard.channels) {
        ApplyBand(samples, {Band::Kind::HighShelf, 1500, 4});
        ApplyBand(samples, {Band::Kind::HighPass, 38, 0, 0.5});
    }
    Powers powers = SumOfSquares(heard.channels);
    if (recording.loopLength != 0) {
        return std::sqrt(std::accumulate(powers.begin() + kOnset, powers.end(), 0.0) / (kHeard - kOnset));
    }
    // Without silence in front, the window about the first sample would span only 0.075 s, and a
    // click there would count for twice its power.
    powers.insert(powers.begin(), kMoment, 0.0);
    return std::sqrt(std::ranges::max(Average(powers, kMoment)));
}

void SteadyLevel(Recording& recording, double seconds) {
    constexpr double kLargestBoost = 4;
    const size_t width = ToSamples(seconds);
    const size_t loopStart = recording.GetLoopStart();
    ProcessAsHeard(recording, width, [&](Samples& samples) {
        const Powers powers = Average(Average(SumOfSquares({&samples, 1}), width), width);
        const double usual =
            std::accumulate(powers.begin() + loopStart, powers.end(), 0.0) / (powers.size() - loopStart);
        // This floor of a sixteenth of the loop's mean power limits the boost to 4 times the usual
        // gain, so that near silence is not blown up.
        const double faintest = usual / (kLargestBoost * kLargestBoost);
        for (size_t i = 0; i < samples.size(); ++i) {
            // Brings each channel to an RMS of about 1; PrepareZone sets the final level later.
            samples[i] /= static_cast<float>(std::sqrt(std::max(powers[i], faintest)));
        }
    });
}

void TrimToSilence(Recording& recording, double seconds) {
    constexpr double kInaudible = 1e-6;  // 60 dB below the loudest moment
    constexpr size_t kMoment = ToSamples(0.02);
    constexpr double kFadingShare = 0.2;  // of the length: the last fifth, far below the ring that is heard

    const Powers powers = Average(SumOfSquares(recording.channels), kMoment);
    const double threshold = kInaudible * std::ranges::max(powers);
    size_t length = std::min(powers.size(), ToSamples(seconds));
    // Stops at one sample, so that `end` below is never 0.
    while (length > 1 && powers[length - 1] < threshold) {
        --length;
    }
    recording = Unroll(recording, length);
    const double end = static_cast<double>(length) / kRecordingRate;
    ApplyGain(recording, [&](double time) { return FadeIn((end - time) / (kFadingShare * end)); });
}

}  // namespace tessavilan
