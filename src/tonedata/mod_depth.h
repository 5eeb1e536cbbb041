#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessavilan {

// The 7-bit value that stands for a depth: the inverse of CModDepth::Set.
int ModDepthToMidi(float cents);

// How far controller 1 bends the pitch, in each of the forms in which it is set and shown.
// Plain data: any thread, one at a time.
struct CModDepth {
    static constexpr size_t kImageSize = 8;

    float cents = 50;
    uint8_t semitones = 0;
    uint8_t fraction = 64;  // in 1/128 semitone
    uint8_t value7Bit = 37;

    // From the 7-bit value, clamped to 0..127, by a square law that ends at 600 cents.
    void Set(int value);

    // From the two halves of the RPN, which reaches further: 12 semitones and a fraction. Both clamp, and
    // the first clears the fraction.
    void SetSemitones(int value);
    void SetFraction(int value);

    // The four fields in order, little-endian; the last byte is padding and is left alone. Loading brings
    // each into range; a NaN becomes 0.
    void Save(std::span<uint8_t, kImageSize> image) const;
    void Load(std::span<const uint8_t, kImageSize> image);

    bool operator==(const CModDepth&) const = default;
};

}  // namespace tessavilan
