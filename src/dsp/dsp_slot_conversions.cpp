// From cents, cutoff units and pan values to what the renderer uses. Tables and integer steps, so that the
// results are the same everywhere.
#include <algorithm>
#include <numbers>

#include "dsp/dsp_slot.h"
#include "dsp/fitted_table.h"
#include "dsp/oscillator.h"

namespace tessavilan {
namespace {

// Pitch is resolved to tenths of a cent: a coarse table of 256 of them a step, and a fine one.
constexpr float kMostCents = 9600.0f;
constexpr int kTenthsPerOctave = 12000;
constexpr int kMostOctaves = 10;

double GetRatio(int tenths) {
    return std::exp2(static_cast<double>(tenths) / kTenthsPerOctave);
}

// The tables are made at their first use: while the library loads, nothing is known yet of the processor.
struct Ratios {
    std::array<float, 256> fine = MakeTable<float, 256>(GetRatio);
    std::array<float, 47> coarse = MakeTable<float, 47>([](int step) { return GetRatio(256 * step); });
    std::array<float, 2 * kMostOctaves + 1> octave =
        MakeTable<float, 2 * kMostOctaves + 1>([](int index) { return std::exp2(index - kMostOctaves); });
};

const Ratios& GetRatios() {
    static const Ratios ratios;
    return ratios;
}

// A filter coefficient of 1.
constexpr int kUnity = 32768;

constexpr int kTopKey = 127;
constexpr int kTopKeyCutoff = 13972;
constexpr int kCutoffSteps = 64;
constexpr int kCutoffUnitsPerStep = 256;
constexpr int kTopResonance = 127;

// The frequency coefficient 2 sin(pi f / rate) of cutoffs that rise by 2.56 semitones a step, up to half the
// rate.
std::array<uint16_t, kCutoffSteps> MakeCutoffTable(int rate) {
    constexpr double kLowestHertz = 4.972;
    constexpr double kStepRatio = 1.1595;
    return MakeTable<uint16_t, kCutoffSteps>([rate](int step) {
        const double cycles = std::min(kLowestHertz * std::pow(kStepRatio, step) / rate, 0.5);
        return std::min(std::floor(2 * kUnity * std::sin(std::numbers::pi * cycles)), 2.0 * kUnity - 1);
    });
}

const auto& GetCutoffTables() {
    static const std::array tables = {MakeCutoffTable(kInternalRates[0]), MakeCutoffTable(kInternalRates[1]),
                                      MakeCutoffTable(kInternalRates[2])};
    return tables;
}

// The damping falls by six octaves over the range of the resonance, and to nothing at its very top.
double GetResonanceDamping(int resonance) {
    return resonance == kTopResonance ? 0.0 : std::exp2(-6.0 * resonance / kTopResonance);
}

struct Resonances {
    std::array<uint16_t, 128> dampings = MakeTable<uint16_t, 128>(
        [](int resonance) { return std::floor(kUnity * GetResonanceDamping(resonance)); });

    // The highest frequency coefficient for a damping G, the root of F * F + F * G = 2.
    std::array<uint16_t, 128> limits = MakeTable<uint16_t, 128>([](int resonance) {
        const double damping = GetResonanceDamping(resonance);
        return std::floor(kUnity * (std::sqrt(damping * damping + 8) - damping) / 2);
    });
};

const Resonances& GetResonances() {
    static const Resonances resonances;
    return resonances;
}

// Without resonance a low cutoff is damped a little more than a high one.
constexpr int kRestingDampingA = 38033;
constexpr int kRestingDampingB = 38037;

// Type B's envelope is fully open at this many cutoff units, which is a weight of 2^12.
constexpr int kFullOpening = 9600;
constexpr int kOpeningBits = 12;

// A line that is 3 dB down at the centre and stays at 1 once it gets there.
constexpr int kPanCentre = 63;
constexpr int kPanFull = 90;
constexpr int kPanBitsPerStep = 9;
constexpr int kPanRight = 32767;
const auto kPanCurve = MakeFittedTable<float, 128>(
    [](int index) { return std::min(1.0, static_cast<double>(index) / kPanFull); },
    {{0, 0.0}, {kPanCentre, 0.700775}, {kPanFull, 1.0}, {127, 1.0}});

uint32_t MakeCoefWord(int frequency, int damping) {
    return static_cast<uint32_t>(damping) << 16 | static_cast<uint32_t>(frequency);
}

}  // namespace

uint32_t CDspSlot::CentsToStep(float cents, float maxRatio) {
    // A pitch that is not a number gets the upper limit. The hints keep the compiler from taking the usual
    // pitch for a rare one, for which it would use the slow division instruction.
    float limited = cents;
    if (!(cents < kMostCents)) [[unlikely]] {
        limited = kMostCents;
    } else if (cents < -kMostCents) [[unlikely]] {
        limited = -kMostCents;
    }
    const auto tenths = static_cast<int>(static_cast<float>(10.0 * limited + 0.5));

    const int octave = tenths / kTenthsPerOctave - (tenths < 0 ? 1 : 0);
    const int rest = tenths - octave * kTenthsPerOctave;
    const Ratios& ratios = GetRatios();
    const float ratio =
        ratios.coarse[rest >> 8] * ratios.fine[rest & 255] * ratios.octave[kMostOctaves + octave];
    return static_cast<uint32_t>(static_cast<int32_t>(std::min(ratio, maxRatio) * (1 << kStepFractionBits)));
}

int CDspSlot::LookUpCutoff(int keyIndex, int cutoff) const {
    const auto& table = GetCutoffTables()[m_rateIndex];
    const int units = std::clamp(keyIndex, 0, kTopKey) * kTopKeyCutoff / kTopKey + cutoff;
    if (units < 0) {
        return table.front();
    }
    const int step = units / kCutoffUnitsPerStep;
    if (step >= kCutoffSteps - 1) {
        return table.back();
    }
    return table[step] +
           (table[step + 1] - table[step]) * (units % kCutoffUnitsPerStep) / kCutoffUnitsPerStep;
}

uint32_t CDspSlot::CalcFilterCoefA(int keyIndex, int cutoff, int envelope, int resonance) const {
    const int wanted = LookUpCutoff(keyIndex, cutoff + envelope);
    if (resonance <= 0) {
        const int frequency = std::min(wanted, kUnity);
        return MakeCoefWord(frequency, std::max(kRestingDampingA - frequency / 4, kUnity));
    }
    const int row = std::min(resonance, kTopResonance);
    const Resonances& resonances = GetResonances();
    return MakeCoefWord(std::min<int>(wanted, resonances.limits[row]), resonances.dampings[row]);
}

uint32_t CDspSlot::CalcFilterCoefB(int keyIndex, int cutoff, int envelope) const {
    const int opening = (std::clamp(envelope, 0, kFullOpening) << kOpeningBits) / kFullOpening;
    const int closed = std::min(LookUpCutoff(keyIndex, cutoff + std::min(envelope, 0)), kUnity);
    const int frequency = closed + ((kUnity - closed) * opening >> kOpeningBits);
    const int damping =
        std::max(kRestingDampingB - frequency / 4, kUnity) + (kUnity * opening >> kOpeningBits);
    return MakeCoefWord(frequency, std::min(damping, 2 * kUnity - frequency));
}

// The damping is the reciprocal of the frequency, as far as 16 bits hold it.
uint32_t CDspSlot::CalcFilterCoefC(int keyIndex, int cutoff, int envelope) const {
    const int frequency = std::min(LookUpCutoff(keyIndex, cutoff + envelope), kUnity);
    return MakeCoefWord(frequency, frequency <= kUnity / 2 ? 2 * kUnity - 1 : kUnity * kUnity / frequency);
}

// A pair stands at the two ends. Panning moves the far wave across, twice as fast, and leaves the near one.
CDspSlot::StereoGains CDspSlot::PanGains(int pan, float level, PanRole role) {
    if (role == PanRole::PairA) {
        pan = 2 * std::max(pan, 0) - kPanRight;
    } else if (role == PanRole::PairB) {
        pan = 2 * std::min(pan, 0) + kPanRight;
    }
    const int steps = std::clamp(pan >> kPanBitsPerStep, -kPanCentre, kPanCentre);
    return {kPanCurve[kPanCentre - steps] * level, kPanCurve[kPanCentre + steps] * level};
}

}  // namespace tessavilan
