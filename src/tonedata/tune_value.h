#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessavilan {

// Frequencies are those of A4, in units of 0.1 Hz.
float FreqToCents(int frequency);
int CentsToFreq(double cents);

// A tuning of up to a semitone either way, in each of the forms in which it is set and shown.
// Plain data: any thread, one at a time.
struct CTuneValue {
    static constexpr size_t kImageSize = 16;
    static constexpr int kMaxCents = 100;
    static constexpr int kCentre14Bit = 8192;
    static constexpr int kMax14Bit = 16383;
    static constexpr int kCentreFrequency = 4400;
    static constexpr int kMinFrequency = 4153;
    static constexpr int kMaxFrequency = 4662;

    float cents = 0;
    int wholeCents = 0;
    int value14Bit = kCentre14Bit;  // as MIDI last gave it; the other setters leave it
    int frequency = kCentreFrequency;

    // Each takes a value within its range and derives the other forms.
    void Set(float newCents);
    void SetFrom14Bit(int value);
    void SetFromFrequency(int newFrequency);

    // The four fields in order, little-endian. Loading brings each into range; a NaN becomes 0.
    void Save(std::span<uint8_t, kImageSize> image) const;
    void Load(std::span<const uint8_t, kImageSize> image);

    bool operator==(const CTuneValue&) const = default;
};

}  // namespace tessavilan
