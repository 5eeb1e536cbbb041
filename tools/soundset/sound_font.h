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

inline constexpr int kVelocityCount = 128;

// The cutoff of a zone's filter at each velocity, in cents above the pitch of key 0.
using CutoffByVelocity = std::array<float, kVelocityCount>;

// The mean, velocity by velocity, of the cutoffs that `cutoffsOf` gives for each of `items`.
template <class Items, class CutoffsOf>
CutoffByVelocity AverageCutoffs(const Items& items, CutoffsOf cutoffsOf) {
    CutoffByVelocity mean{};
    for (const auto& item : items) {
        const CutoffByVelocity& cutoffs = cutoffsOf(item);
        for (int velocity = 0; velocity < kVelocityCount; ++velocity) {
            mean[velocity] += cutoffs[velocity] / static_cast<float>(std::size(items));
        }
    }
    return mean;
}
inline constexpr double kKeyZeroHertz = 8.176;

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
    // Where the filter is as a note is heard: the zone's own cutoff, the modulation envelope's reach, and
    // what the velocity does to both, by modulators of the zone, and by the modulators and the velocity
    // layers of the first preset that plays the instrument.
    CutoffByVelocity cutoffByVelocity{};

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

// The instruments of a SoundFont 2 file, whose samples may be Ogg Vorbis. Of its presets only what they add
// to the instruments' velocity filtering is read. A file that is missing or damaged ends the program. Any
// thread.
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

    struct Modulator {
        uint16_t source = 0;
        uint16_t destination = 0;
        int16_t amount = 0;
        uint16_t amountSource = 0;
        uint16_t transform = 0;
    };
    using Modulators = std::vector<Modulator>;

    // A zone of a preset, for an instrument: what it adds to the instrument's zones that it plays.
    struct PresetLayer {
        Range keys;
        Range velocities;
        int cutoff = 0;         // cents
        int envelopeReach = 0;  // cents, of the modulation envelope
        Modulators modulators;
    };
    using PresetLayers = std::map<size_t, std::vector<PresetLayer>>;  // by instrument

    void ReadChunks(Bytes chunks, int depth);
    PresetLayers ReadPresets() const;
    void ReadInstruments();
    // Calls `zone(values, modulators)` for each zone of a preset ("p") or an instrument ("i") in its bags
    // from `first` to `end`. A zone without the generator `last` is a shared one: what the zones after it
    // start from.
    template <class Zone>
    void ForEachZone(char kind, size_t first, size_t end, int last, Generators shared, Zone zone) const;
    void ApplyGenerators(std::string_view bags, std::string_view generators, size_t bag,
                         Generators& values) const;
    void ApplyModulators(std::string_view bags, std::string_view modulators, size_t bag,
                         Modulators& list) const;
    SoundFontZone MakeZone(const Generators& values) const;
    static CutoffByVelocity FollowVelocity(const SoundFontZone& zone, const Generators& values,
                                           const Modulators& modulators, std::span<const PresetLayer> layers);
    Bytes GetChunk(std::string_view id) const;
    Bytes GetRecord(std::string_view id, size_t size, size_t index) const;
    [[noreturn]] void FailDamaged(const std::string& what) const;

    std::string m_path;
    std::vector<uint8_t> m_file;
    std::map<std::string_view, Bytes> m_chunks;
    std::map<std::string_view, std::vector<SoundFontZone>> m_instruments;
};

}  // namespace tessavilan
