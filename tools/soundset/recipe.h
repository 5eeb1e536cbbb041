#pragma once

#include <optional>
#include <string>

#include "soundset/equaliser.h"
#include "soundset/sound_font.h"

namespace tessavilan {

// How to make a set of waves, one for each key zone, from an instrument of the source.
struct Recipe {
    static constexpr Range kUnpitched{0, 0};

    std::string instrument;
    std::string treble;  // a second instrument, which has the keys above the first one's
    std::string bite;    // an instrument of short strokes, to begin each held note with

    std::optional<int> onlyKey;  // the one zone to play: a drum of a kit, or a zone that stands in for others
    int velocity = 100;          // chooses among the instrument's layers
    Range tunedBy{1, 6};         // the harmonics that give the pitch
    enum class Tuning {
        Harmonics,  // by how fast the phase of `tunedBy` turns
        // The source's. Measuring the harmonics misleads on the short strokes of a section, whose players
        // are never quite together.
        Source,
        // By the middle of the spread of the harmonics, which the players of a pizzicato or a tremolo
        // smear by tens of cents.
        Spread,
        // By the middle of the `tunedBy` partials as the note rings: a drum's pitch falls as it dies away,
        // and the first thud would outweigh the ring that is heard.
        Ring,
    };
    Tuning tuning = Tuning::Harmonics;
    double ring = 0;  // a note that dies away lasts at most so many seconds; 0: it is held

    bool mono = false;
    bool plain = false;      // without the vibrato of the recording
    bool flageolet = false;  // little but the fundamental
    bool steady = false;     // without the swells of the recording
    int players = 1;         // a section made of a soloist

    // Strokes a second. The speed would change with the pitch, so `rollKeys` get narrow zones of their own.
    double roll = 0;
    std::optional<Range> rollKeys;

    std::vector<Band> bands;

    auto operator<=>(const Recipe&) const = default;
};

// All waves have this loudness, which leaves room for the sharpest stroke. So any may stand beside any other
// in a key-split map, and a tone's levels are the ones that its table row gives.
inline constexpr double kWaveDecibels = -26;

// The top key of each of the recipe's zones, ascending. Any thread.
std::vector<int> ListZones(const CSoundFont& source, const Recipe& recipe);

bool IsStereo(const CSoundFont& source, const Recipe& recipe);

// Where the source moves the cutoff of the recipe's zones with the velocity, on average. Any thread.
CutoffByVelocity ReadCutoffByVelocity(const CSoundFont& source, const Recipe& recipe);

// One of those zones: tuned, levelled, free of DC, and with a seamless loop or a silent end. Any thread.
Recording PrepareZone(const CSoundFont& source, const Recipe& recipe, int topKey);

}  // namespace tessavilan
