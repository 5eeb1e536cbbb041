/*
 * Turns a stretch of sound into the amplitudes of its partials and finds how far those lie from
 * where a pure harmonic series would put them. The constructor windows, pads and transforms the
 * samples once; the lookups then only read the stored bins. MeasureHarmonicSpread asks for the
 * centre of power around each harmonic and combines the centres into one deviation in cents.
 */
#include "soundset/spectrum.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <numbers>

namespace tessavilan {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// In place, radix 2; the size is a power of two.
void TransformFourier(std::vector<std::complex<double>>& values) {
    const size_t size = values.size();
    // Puts the values in bit-reversed order, with `j` counting in reversed bits: for 8 values, 1
    // changes places with 4 and 3 with 6. Testing i < j swaps each pair once.
    for (size_t i = 1, j = 0; i < size; ++i) {
        size_t bit = size >> 1;
        for (; (j & bit) != 0; bit >>= 1) {
            j ^= bit;
        }
        j |= bit;
        if (i < j) {
            std::swap(values[i], values[j]);
        }
    }
    for (size_t length = 2; length <= size; length <<= 1) {
        const std::complex<double> step = std::polar(1.0, -kTurn / length);
        for (size_t start = 0; start < size; start += length) {
            std::complex<double> twiddle = 1;
            for (size_t i = 0; i < length / 2; ++i) {
                // Both results need the old values, so the product is kept and the upper half is
                // written before the lower.
                const std::complex<double> odd = twiddle * values[start + i + length / 2];
                values[start + i + length / 2] = values[start + i] - odd;
                values[start + i] += odd;
                twiddle *= step;
            }
        }
    }
}

}  // namespace

CSpectrum::CSpectrum(std::span<const float> samples, double rate) : m_seconds(samples.size() / rate) {
    constexpr size_t kPadding = 4;
    if (samples.empty()) {
        // With no bins stored, both lookups return 0.
        return;
    }
    // 3000 samples need at least 12000 values and get 16384; the rest stay zero.
    std::vector<std::complex<double>> values(std::bit_ceil(kPadding * samples.size()));
    double windowSum = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double window = 0.5 - 0.5 * std::cos(kTurn * i / samples.size());
        values[i] = window * samples[i];
        windowSum += window;
    }
    TransformFourier(values);
    m_amplitudes.resize(values.size() / 2 + 1);
    for (size_t bin = 0; bin < m_amplitudes.size(); ++bin) {
        // Half of a sine's amplitude lies in the mirrored bins that are not kept, hence the 2;
        // dividing by the window's sum undoes its damping.
        m_amplitudes[bin] = static_cast<float>(2 * std::abs(values[bin]) / windowSum);
    }
    m_binsPerHertz = values.size() / rate;
}

double CSpectrum::AmplitudeAt(double frequency) const {
    const double bin = frequency * m_binsPerHertz;
    // Interpolation needs the bin above as well, so the last bin already counts as outside.
    if (bin < 0 || bin + 1 >= m_amplitudes.size()) {
        return 0;
    }
    const auto below = static_cast<size_t>(bin);
    return std::lerp<double>(m_amplitudes[below], m_amplitudes[below + 1], bin - below);
}

// The bins are equally wide at any frequency, so a partial's power is summed over as many of them wherever
// it lies, and the partials can be weighed against each other.
CSpectrum::Centre CSpectrum::CentreNear(double frequency, double cents) const {
    Centre centre;
    const double low = frequency * std::exp2(-cents / 1200) * m_binsPerHertz;
    const double high = frequency * std::exp2(cents / 1200) * m_binsPerHertz;
    double moment = 0;
    for (auto bin = static_cast<size_t>(std::ceil(std::max(low, 0.0)));
         bin <= high && bin < m_amplitudes.size(); ++bin) {
        const double power = static_cast<double>(m_amplitudes[bin]) * m_amplitudes[bin];
        centre.power += power;
        moment += power * 1200 * std::log2(bin / m_binsPerHertz / frequency);
    }
    centre.cents = centre.power > 0 ? moment / centre.power : 0;
    return centre;
}

double MeasureHarmonicSpread(const CSpectrum& spectrum, double fundamental, Range harmonics) {
    constexpr double kReach = 50;        // cents to either side of each harmonic
    constexpr double kWidestLobe = 25;   // cents to either side of a harmonic, of the window's main lobe
    constexpr double kHighest = 4000;    // Hz; above, a harmonic holds more noise than pitch
    constexpr double kFaintest = 0.001;  // of the strongest harmonic's power: -30 dB

    // The window's main lobe reaches 2 / seconds Hz to either side. For a stretch of 1 s, that
    // fits within 25 cents from about 137.5 Hz upwards.
    const double lowest = 2 / spectrum.GetSeconds() / (std::exp2(kWidestLobe / 1200) - 1);
    std::vector<CSpectrum::Centre> centres;
    for (int harmonic = harmonics.low; harmonic <= harmonics.high && harmonic * fundamental < kHighest;
         ++harmonic) {
        if (harmonic * fundamental >= lowest || harmonics.low == harmonics.high) {
            centres.push_back(spectrum.CentreNear(harmonic * fundamental, kReach));
        }
    }
    if (centres.empty()) {
        return 0;
    }
    const double strongest = std::ranges::max(centres, {}, &CSpectrum::Centre::power).power;
    double moment = 0, weight = 0;
    for (const auto& [cents, power] : centres) {
        if (power >= kFaintest * strongest) {
            // The root of the power is the amplitude: power 1 at 10 cents and power 0.25 at 4
            // cents give 12 / 1.5 = 8 cents.
            moment += std::sqrt(power) * cents;
            weight += std::sqrt(power);
        }
    }
    return weight > 0 ? moment / weight : 0;
}

}  // namespace tessavilan
