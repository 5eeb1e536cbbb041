// The pitch that a listener would name, of a recorded note. Any thread.
#pragma once

#include <span>

namespace tessavilan {

// The fundamental, in Hz, searched from an octave and a half below the expected frequency to an octave and a
// half above it, so that a note an octave off is found as such. By the cumulative mean normalised difference
// of de Cheveigné and Kawahara's YIN: the shortest period whose difference dips clearly, refined between
// samples. 0 when nothing repeats.
double EstimatePitch(std::span<const float> signal, double rate, double expected);

}  // namespace tessavilan
