/*
 * Keeps a tuning as cents, whole cents, a 14-bit MIDI value and a frequency in step. Cents are the
 * common form: the MIDI setter goes through Set, while a given frequency is kept exactly and only
 * the cents are derived from it.
 */
#include "tonedata/tune_value.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/byte_order.h"

namespace tessavilan {
namespace {

constexpr double kCentsPerOctave = 1200;

constexpr size_t kCentsOffset = 0;
constexpr size_t kWholeCentsOffset = 4;
constexpr size_t k14BitOffset = 8;
constexpr size_t kFrequencyOffset = 12;

}  // namespace

float FreqToCents(int frequency) {
    return static_cast<float>(kCentsPerOctave * std::log2(frequency / double{CTuneValue::kCentreFrequency}));
}

int CentsToFreq(double cents) {
    // Rounds to the nearest unit: 100 cents give 4661.6, hence 4662.
    return static_cast<int>(
        std::floor(CTuneValue::kCentreFrequency * std::exp2(cents / kCentsPerOctave) + 0.5));
}

void CTuneValue::Set(float newCents) {
    cents = newCents;
    // The cast drops the fraction towards zero, so -0.5 becomes 0.
    wholeCents = static_cast<int>(cents);
    frequency = CentsToFreq(cents);
}

void CTuneValue::SetFrom14Bit(int value) {
    value14Bit = value;
    // The range is not symmetric: 0 gives -100 cents, but 16383 gives 8191 * 100 / 8192, about
    // 99.99, and so 99 whole cents.
    Set(static_cast<float>((value - kCentre14Bit) * kMaxCents) / kCentre14Bit);
}

void CTuneValue::SetFromFrequency(int newFrequency) {
    frequency = newFrequency;
    cents = FreqToCents(frequency);
    wholeCents = static_cast<int>(cents);
}

void CTuneValue::Save(std::span<uint8_t, kImageSize> image) const {
    StoreLittle<uint32_t>(image, kCentsOffset, std::bit_cast<uint32_t>(cents));
    StoreLittle<int32_t>(image, kWholeCentsOffset, wholeCents);
    StoreLittle<int32_t>(image, k14BitOffset, value14Bit);
    StoreLittle<int32_t>(image, kFrequencyOffset, frequency);
}

void CTuneValue::Load(std::span<const uint8_t, kImageSize> image) {
    // The ends of the frequency range lie a fraction of a cent beyond a semitone.
    const float stored = std::bit_cast<float>(LoadLittle<uint32_t>(image, kCentsOffset));
    // NaN is tested first because it fails every comparison, and clamp would let it through.
    cents =
        std::isnan(stored) ? 0 : std::clamp(stored, FreqToCents(kMinFrequency), FreqToCents(kMaxFrequency));
    wholeCents = std::clamp(LoadLittle<int32_t>(image, kWholeCentsOffset), -kMaxCents, kMaxCents);
    value14Bit = std::clamp(LoadLittle<int32_t>(image, k14BitOffset), 0, kMax14Bit);
    frequency = std::clamp(LoadLittle<int32_t>(image, kFrequencyOffset), kMinFrequency, kMaxFrequency);
}

}  // namespace tessavilan
