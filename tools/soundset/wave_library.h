#pragma once

#include <cmath>

#include "formats/wave_group_writer.h"
#include "soundset/recipe.h"

namespace tessavilan {

// The waves of one recipe, from a key upwards to where the next stretch begins.
struct Stretch {
    Recipe recipe;
    int firstKey = 0;
    int character = 0;  // each recording serves keys so much higher, as on a smaller instrument

    auto operator<=>(const Stretch&) const = default;
};

// What a partial or a rhythm key names. A mono wave has no right number.
struct WaveNumbers {
    int left = 0;
    int right = 0;
};

// Of signal to error, between a wave's samples and what the instrument reads back from wave memory.
inline constexpr double kMinCleanDecibels = 40;

// The channels of a note, ready for wave memory.
struct EncodedNote {
    std::vector<EncodedWave> channels;
    double lift = 0;                  // the share of the voices' softening of the treble that was undone
    double cleanDecibels = INFINITY;  // of the worse channel
};

// A drum plays at its own rate, so the voices soften its treble by a known amount (see LiftTreble). When it
// `liftsTreble`, the note gets as much of that back as its deltas carry at least kMinCleanDecibels clean.
// Nothing when the note is too harsh to be encoded at all; the plain note when even it is not clean enough.
// Any thread.
std::optional<EncodedNote> EncodeNote(const Recording& note, bool liftsTreble);

// Makes the one wave group of the sound set. The tones say what they need and get their wave numbers at once;
// the waves are made afterwards, each once, on all cores. One thread.
class CWaveLibrary {
public:
    // Is told how many of all zones are done, by one thread at a time.
    using Progress = std::function<void(size_t done, size_t count)>;

    explicit CWaveLibrary(const CSoundFont& source) : m_source(source) {}

    WaveNumbers Request(const std::vector<Stretch>& stretches);
    // Tells how clean the worst wave is, in dB of signal to the encoder's error.
    CWaveGroupWriter Build(const Progress& progress, double& cleanDecibels) const;

private:
    const CSoundFont& m_source;
    std::map<std::vector<Stretch>, WaveNumbers> m_requests;
    int m_mapCount = 0;
};

}  // namespace tessavilan
