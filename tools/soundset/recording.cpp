/*
 * Resamples, loops and mixes notes held as float channels. Unroll writes a loop out as plain
 * samples, and Transpose and ProcessAsHeard work on such a longer copy, so that near the loop's
 * end they see what follows the jump. Both leave the loop at the very end of the channels, from
 * where its start is counted.
 */
#include "soundset/recording.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <numeric>

namespace tessavilan {
namespace {

constexpr int kTaps = 32;
constexpr int kPhases = 2048;
using Kernel = std::array<float, kTaps>;

std::vector<Kernel> MakeKernels() {
    // One row more than there are phases: a fraction of 0.9999 rounds to row 2048, which peaks on
    // tap 16 instead of 15.
    std::vector<Kernel> kernels(kPhases + 1);
    for (int phase = 0; phase <= kPhases; ++phase) {
        for (int tap = 0; tap < kTaps; ++tap) {
            const double x = std::numbers::pi * (tap + 1 - kTaps / 2 - static_cast<double>(phase) / kPhases);
            const double blackman = 0.42 + 0.5 * std::cos(2 * x / kTaps) + 0.08 * std::cos(4 * x / kTaps);
            kernels[phase][tap] = static_cast<float>(x == 0 ? 1 : blackman * std::sin(x) / x);
        }
    }
    return kernels;
}

const std::vector<Kernel> kKernels = MakeKernels();

double Dot(const float* a, const float* b, size_t count) {
    return std::inner_product(a, a + count, b, 0.0);
}

}  // namespace

double FadeIn(double position) {
    const double x = std::clamp(position, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

Recording Unroll(const Recording& recording, size_t length) {
    Recording result = recording;
    result.loopLength = 0;
    for (Samples& samples : result.channels) {
        samples.resize(length);
        // Reads samples this loop has already written, so a short loop repeats as often as needed.
        // A one-shot gets silence.
        for (size_t i = recording.GetLength(); recording.loopLength != 0 && i < length; ++i) {
            samples[i] = samples[i - recording.loopLength];
        }
    }
    return result;
}

float Interpolate(std::span<const float> samples, double position) {
    const double whole = std::floor(position);
    const Kernel& kernel = kKernels[static_cast<size_t>((position - whole) * kPhases + 0.5)];
    const ptrdiff_t first = static_cast<ptrdiff_t>(whole) + 1 - kTaps / 2;
    // Skips taps that fall outside the samples: at position 10.25 the first tap would be sample
    // -5, so the sum starts at tap 5.
    const ptrdiff_t from = std::max<ptrdiff_t>(-first, 0);
    const ptrdiff_t to = std::min<ptrdiff_t>(std::ssize(samples) - first, kTaps);
    if (from >= to) {
        return 0;
    }
    return std::transform_reduce(kernel.data() + from, kernel.data() + to, &samples[first + from], 0.0f);
}

Recording Transpose(const Recording& recording, double semitones) {
    if (semitones == 0) {
        return recording;
    }
    Recording result;
    double step = std::exp2(semitones / 12);
    if (recording.loopLength != 0) {
        result.loopLength = std::max<size_t>(std::lround(recording.loopLength / step), 1);
        // The rounded loop sets the final speed, and the pitch follows it: 1000 samples raised by
        // 7 semitones become 667, a step of 1.4993 and really 7.011 semitones.
        step = static_cast<double>(recording.loopLength) / result.loopLength;
    }
    result.pitch = recording.pitch + 12 * std::log2(step);

    // The new loop begins where the kernel no longer reaches back out of the old one.
    for (const Samples& source : Unroll(recording, recording.GetLength() + 2 * kTaps).channels) {
        Samples& samples = result.channels.emplace_back(std::lround((recording.GetLength() + kTaps) / step));
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = Interpolate(source, i * step);
        }
    }
    return result;
}

// The gains keep the power level whether the two sides are alike or unrelated.
void CrossfadeLoop(Recording& recording, size_t length) {
    // Keeps the samples faded in from starting before the recording or overlapping those faded
    // out. For a one-shot the length becomes 0 and nothing changes.
    length = std::min({length, recording.loopLength, recording.GetLoopStart()});
    for (Samples& samples : recording.channels) {
        float* leaving = samples.data() + samples.size() - length;
        const float* entering = leaving - recording.loopLength;
        const double power = std::sqrt(Dot(leaving, leaving, length) * Dot(entering, entering, length));
        // Likeness 1 makes the level 1 throughout; likeness 0 makes it 0.71 halfway, which lifts
        // the mix by 3 dB. Opposed sides count as unrelated, or the level could reach 0.
        const double likeness = power > 0 ? std::max(Dot(leaving, entering, length) / power, 0.0) : 1;
        for (size_t i = 0; i < length; ++i) {
            const double in = FadeIn((i + 1.0) / length);
            const double out = 1 - in;
            const double level = std::sqrt(in * in + out * out + 2 * likeness * in * out);
            leaving[i] = static_cast<float>((in * entering[i] + out * leaving[i]) / level);
        }
    }
}

void ProcessAsHeard(Recording& recording, size_t reach, const std::function<void(Samples&)>& process) {
    const size_t margin = recording.loopLength != 0 ? reach : 0;
    // With 5000 samples, a loop of 1000 and a reach of 200, 5400 are processed and 5200 kept, so
    // the loop starts at 4200 instead of 4000.
    const size_t length = recording.GetLength() + margin;
    recording.channels = Unroll(recording, length + margin).channels;
    for (Samples& samples : recording.channels) {
        process(samples);
        samples.resize(length);
    }
}

void ApplyGain(Recording& recording, const std::function<double(double)>& gainAt) {
    for (size_t i = 0; i < recording.GetLength(); ++i) {
        // The loop is not unrolled here, so a gain still changing inside it repeats with every
        // pass.
        const float gain = static_cast<float>(gainAt(static_cast<double>(i) / kRecordingRate));
        for (Samples& samples : recording.channels) {
            samples[i] *= gain;
        }
    }
}

void MixInto(Samples& mix, std::span<const float> source, double gain, size_t offset) {
    for (size_t i = 0; i < source.size() && offset + i < mix.size(); ++i) {
        mix[offset + i] += static_cast<float>(gain) * source[i];
    }
}

}  // namespace tessavilan
