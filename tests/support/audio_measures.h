// Measurements of one channel of rendered audio. Frequencies are in Hz and levels linear.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace tessavilan {

using Signal = std::span<const float>;

// One channel of interleaved frames.
std::vector<float> TakeChannel(Signal interleaved, int channel, int channelCount = 2);

// The stretch from one time to another, in seconds, as far as the signal has it.
Signal SliceSeconds(Signal signal, double rate, double from, double to);

// The largest magnitude; infinite when a sample is not a number.
double MeasurePeak(Signal signal);
double MeasureRms(Signal signal);

// The largest difference between neighbours, which shows a click.
double MeasureLargestStep(Signal signal);

// The largest difference between two signals; infinite when their lengths differ.
double MeasureDifference(Signal a, Signal b);

// The index of the first sample whose magnitude is above the threshold.
std::optional<size_t> FindOnset(Signal signal, double threshold = 0.0);

// The pitch of a tone that swings up through its mean once a cycle, as a sine or a saw does. Over a hundred
// cycles it is good to far less than a cent. 0 without two such swings.
double MeasureFrequency(Signal signal, double rate);

// The amplitude of the sine of this frequency within the signal, which should hold ten cycles or more.
double MeasureAmplitudeAt(Signal signal, double rate, double frequency);

double ToDecibels(double ratio);

// How far the first frequency is above the second.
double CentsBetween(double frequency, double reference);

// In equal temperament, with key 69 at 440 Hz.
double KeyToFrequency(double key);

}  // namespace tessavilan
