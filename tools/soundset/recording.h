// A note on its way from the source to wave memory, and the cutting and splicing that it undergoes.
// Any thread, one at a time for each recording.
#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace tessavilan {

// Everything is brought to this rate, which spares the voices' simple interpolation the low ones.
inline constexpr int kRecordingRate = 44100;

using Samples = std::vector<float>;

struct Recording {
    std::vector<Samples> channels;  // one or two, equally long
    size_t loopLength = 0;          // the last so many samples repeat; 0 for a one-shot
    double pitch = 0;               // the key, with its fraction, at which it plays untransposed

    size_t GetLength() const { return channels.front().size(); }
    size_t GetLoopStart() const { return GetLength() - loopLength; }

    // Samples in a cycle of the pitch.
    double GetPeriod() const { return kRecordingRate / (440 * std::exp2((pitch - 69) / 12)); }
};

constexpr size_t ToSamples(double seconds) {
    return static_cast<size_t>(seconds * kRecordingRate);
}

inline double DecibelsToGain(double decibels) {
    return std::pow(10.0, decibels / 20);
}

// Rises smoothly from 0 at 0 to 1 at 1, and stays there.
double FadeIn(double position);

// The first `length` samples as they would be heard, as a one-shot.
Recording Unroll(const Recording& recording, size_t length);

// The value between samples, by a windowed sinc. Beyond both ends there is silence.
float Interpolate(std::span<const float> samples, double position);

// Plays it so much faster, or as near to that as leaves a whole number of samples in the loop.
Recording Transpose(const Recording& recording, double semitones);

// Fades the end of the loop into what comes before its start, so that the jump back cannot be heard.
void CrossfadeLoop(Recording& recording, size_t length);

// Runs a process with a memory over each channel, as if the loop went on for ever. The process may look
// `reach` samples back and ahead; the loop moves on by as much, to where the result repeats.
void ProcessAsHeard(Recording& recording, size_t reach, const std::function<void(Samples&)>& process);

// Multiplies by a function of the time in seconds.
void ApplyGain(Recording& recording, const std::function<double(double)>& gainAt);

// Adds as much of `source` as fits, from `offset` on.
void MixInto(Samples& mix, std::span<const float> source, double gain, size_t offset = 0);

}  // namespace tessavilan
