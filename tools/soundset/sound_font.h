#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessavilan {

// Keys, velocities or harmonics, with both ends included.
struct Range {
    int low = 0;
    int high = 127;

    bool Contains(int value) const { return value >= low && value <= high; }
    auto operator<=>(const Range&) const = default;
};

// A sample of a SoundFont instrument, and how the instrument plays it.
struct SoundFontZone {
    Range keys;
    Range velocities;
    size_t sample = 0;
    int rootKey = 0;
    int cents = 0;
    int centsPerKey = 0;
    int pan = 0;          // -500 to 500
    int startOffset = 0;  // in samples
    bool loops = false;

    // The volume envelope, in seconds: silent for the delay, rising for the attack, at the full level for the
    // hold, and then falling by 100 dB in the decay time until it is `sustain` dB down, where it stays.
    // The hold and the decay are those of middle C; they are scaled by `holdPerKey` and `decayPerKey`
    // cents of time for each key below it.
    double delay = 0;
    double attack = 0;
    double hold = 0;
    double decay = 0;
    double sustain = 0;  // dB
    int holdPerKey = 0;
    int decayPerKey = 0;

    // How far the sample is transposed when it is played on a key.
    double GetSemitonesAt(double key) const { return ((key - rootKey) * centsPerKey + cents) / 100.0; }

    // What the volume envelope makes of the sample's level, `seconds` after the start of a note on a key.
    double GetEnvelopeGainAt(double key, double seconds) const;
};

struct SoundFontSample {
    std::vector<float> samples;
    int rate = 0;
    size_t loopStart = 0;
    size_t loopEnd = 0;  // the first after the loop; the three are in order, but the loop may be empty
};

// The instruments of a SoundFont 2 file, whose samples may be Ogg Vorbis. Its presets are not read. A file
// that is missing or damaged ends the program. Any thread.
class CSoundFont {
public:
    explicit CSoundFont(const std::string& path);

    std::span<const SoundFontZone> GetInstrument(std::string_view name) const;
    SoundFontSample DecodeSample(size_t sample) const;

    // The title, copyright and licence that the file carries.
    std::string GetNotice() const;

private:
    using Bytes = std::span<const uint8_t>;
    using Generators = std::array<int16_t, 61>;

    void ReadChunks(Bytes chunks, int depth);
    void ReadInstruments();
    void ApplyGenerators(size_t bag, Generators& values) const;
    SoundFontZone MakeZone(const Generators& values) const;
    Bytes GetChunk(std::string_view id) const;
    Bytes GetRecord(std::string_view id, size_t size, size_t index) const;
    [[noreturn]] void FailDamaged(const std::string& what) const;

    std::string m_path;
    std::vector<uint8_t> m_file;
    std::map<std::string_view, Bytes> m_chunks;
    std::map<std::string_view, std::vector<SoundFontZone>> m_instruments;
};

}  // namespace tessavilan
