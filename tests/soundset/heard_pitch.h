// The pitch that a listener would name, of a recorded note. Any thread.
#pragma once

#include <span>

namespace tessavilan {

// The frequency, in Hz, whose period the signal repeats best, searched from an octave and a half below the
// expected frequency to an octave and a half above it; by the cumulative mean normalised difference of
// de Cheveigné and Kawahara's YIN, refined between samples. It may be the fundamental or an octave below or
// above it, which only the harmonics tell apart. 0 when nothing repeats.
double EstimatePitch(std::span<const float> signal, double rate, double expected);

// How many cents above `frequency` a drum roll's partial runs: the median of its frequency from one
// two-hundredth of a second to the next. Each stroke that sets in turns the partial's phase at once, which
// combs the spectrum, so that its peak and its centre read tens of cents off; the median passes over them.
double MeasureRunningPartial(std::span<const float> signal, double rate, double frequency);

}  // namespace tessavilan
