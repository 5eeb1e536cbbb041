/*
 * Keeps a pitch depth in three forms at once: cents, semitones with a 1/128 fraction, and a 7-bit
 * value. Setting one form works out the others from it, while loading only brings each into range
 * by itself. The 7-bit form follows a square law and stops at 600 cents; the semitone form reaches
 * nearly 1300.
 */
#include "tonedata/mod_depth.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/byte_order.h"

namespace tessavilan {
namespace {

constexpr int kMax7Bit = 127;
constexpr double kCentsAtMax7Bit = 600;
constexpr double kCentsPerSquaredStep = 0.037200075;  // 600 / 127^2
constexpr int kCentsPerSemitone = 100;
constexpr int kFractionsPerSemitone = 128;
constexpr int kMaxSemitones = 12;
// The fraction adds up to 127/128 to the largest semitone: 12 and 127 make 1299.2 cents.
constexpr float kMaxCents = (kMaxSemitones + 1) * kCentsPerSemitone;

constexpr size_t kSemitonesOffset = 4;
constexpr size_t kFractionOffset = 5;
constexpr size_t k7BitOffset = 6;

uint8_t ClampToByte(int value, int maximum) {
    return static_cast<uint8_t>(std::clamp(value, 0, maximum));
}

}  // namespace

int ModDepthToMidi(float cents) {
    // Without it, cents that were rounded down to a float would come back as the step below their own.
    constexpr double kRoundingSlack = 1e-4;
    // Negative cents count as 0, which keeps the square root from giving a NaN.
    const double steps = std::sqrt(std::max(cents, 0.0f) / kCentsAtMax7Bit) * kMax7Bit + kRoundingSlack;
    return static_cast<int>(std::min<double>(steps, kMax7Bit));
}

void CModDepth::Set(int value) {
    value7Bit = ClampToByte(value, kMax7Bit);
    cents = static_cast<float>(value7Bit * value7Bit * kCentsPerSquaredStep);
    // Rounds down: a value of 37 is 50.93 cents, and so 65/128 of a semitone.
    const int fractions = static_cast<int>(double{cents} * kFractionsPerSemitone / kCentsPerSemitone);
    semitones = static_cast<uint8_t>(fractions / kFractionsPerSemitone);
    fraction = static_cast<uint8_t>(fractions % kFractionsPerSemitone);
}

void CModDepth::SetSemitones(int value) {
    semitones = ClampToByte(value, kMaxSemitones);
    // This also renews the cents and the 7-bit value, so the semitones must be stored first.
    SetFraction(0);
}

void CModDepth::SetFraction(int value) {
    fraction = ClampToByte(value, kMax7Bit);
    const int fractions = semitones * kFractionsPerSemitone + fraction;
    cents = static_cast<float>(fractions * kCentsPerSemitone) / kFractionsPerSemitone;
    value7Bit = static_cast<uint8_t>(ModDepthToMidi(cents));
}

void CModDepth::Save(std::span<uint8_t, kImageSize> image) const {
    StoreLittle<uint32_t>(image, 0, std::bit_cast<uint32_t>(cents));
    image[kSemitonesOffset] = semitones;
    image[kFractionOffset] = fraction;
    image[k7BitOffset] = value7Bit;
}

void CModDepth::Load(std::span<const uint8_t, kImageSize> image) {
    const float stored = std::bit_cast<float>(LoadLittle<uint32_t>(image));
    // A clamp alone would let a NaN through, because its comparisons with a NaN are false.
    cents = std::isnan(stored) ? 0 : std::clamp(stored, 0.0f, kMaxCents);
    semitones = ClampToByte(image[kSemitonesOffset], kMaxSemitones);
    fraction = ClampToByte(image[kFractionOffset], kMax7Bit);
    value7Bit = ClampToByte(image[k7BitOffset], kMax7Bit);
}

}  // namespace tessavilan
