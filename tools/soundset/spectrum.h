// How the partials of a sound lie, read from its spectrum. Any thread.
#pragma once

#include <span>
#include <vector>

#include "soundset/sound_font.h"

namespace tessavilan {

// The power spectrum of a stretch of sound under a Hann window, in bins a quarter as wide as the stretch
// resolves, so that a partial's peak lies across several of them at any frequency.
class CSpectrum {
public:
    CSpectrum(std::span<const float> samples, double rate);

    double GetSeconds() const { return m_seconds; }
    // Of a sine of amplitude 1 at `frequency`, 1.
    double AmplitudeAt(double frequency) const;

    // The power within `cents` of `frequency`, and its centre: the mean of the cents above `frequency`,
    // weighted by power. A partial that several players spread has its centre in the middle of the spread.
    struct Centre {
        double cents = 0;
        double power = 0;
    };
    Centre CentreNear(double frequency, double cents) const;

private:
    std::vector<float> m_amplitudes;
    double m_binsPerHertz = 0;
    double m_seconds = 0;
};

// How many cents above `fundamental` a note is heard whose partials spread, as a section's do when its
// players are never quite together: the middle of its `harmonics`, each at the centre of its power within
// half a semitone, weighted by its amplitude, so that a broad hump of noise about one harmonic does not
// outweigh the others. Only the harmonics that the stretch resolves to a few cents count, unless the note is
// tuned by one alone. 0 when none is resolved.
double MeasureHarmonicSpread(const CSpectrum& spectrum, double fundamental, Range harmonics);

// The harmonics by which such a note is heard, as many as lie below 4 kHz.
inline constexpr Range kHeardHarmonics{1, 24};

}  // namespace tessavilan
