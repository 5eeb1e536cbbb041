#include "soundset/recipe.h"

#include <algorithm>
#include <set>

#include "soundset/fail.h"
#include "soundset/loudness.h"
#include "soundset/performance.h"
#include "soundset/pitch.h"
#include "soundset/spectrum.h"

namespace tessavilan {
namespace {

// Lossy compression has left a small step at the seam of most loops, and filters leave a smaller one.
constexpr size_t kSeamRepair = ToSamples(0.03);

constexpr int kKeysPerRollZone = 3;

bool IsRightChannel(const SoundFontZone& zone) {
    constexpr int kHardRight = 500;
    return zone.pan >= kHardRight;
}

std::vector<SoundFontZone> SelectZones(const CSoundFont& source, const Recipe& recipe) {
    std::vector<SoundFontZone> zones;
    for (const std::string& name : {recipe.instrument, recipe.treble}) {
        if (!name.empty()) {
            std::ranges::copy_if(source.GetInstrument(name), std::back_inserter(zones),
                                 [&](const auto& zone) {
                                     return zone.velocities.Contains(recipe.velocity) &&
                                            (!recipe.onlyKey || zone.keys.Contains(*recipe.onlyKey));
                                 });
        }
    }
    if (zones.empty()) {
        FailSoundSet("the source's \"" + recipe.instrument + "\" lacks a note that is needed");
    }
    return zones;
}

// The key at which the note is heard, as the recipe would have it measured.
double MeasureTuning(const Recording& note, const Recipe& recipe) {
    if (recipe.tunedBy == Recipe::kUnpitched) {
        return note.pitch;
    }
    switch (recipe.tuning) {
        case Recipe::Tuning::Harmonics: return MeasurePitch(note, recipe.tunedBy);
        case Recipe::Tuning::Source: return note.pitch;
        case Recipe::Tuning::Spread:
            return recipe.ring > 0 ? MeasureSpread(note, kHeardHarmonics, 0.05, 0.6)
                                   : MeasureSpread(note, kHeardHarmonics, 0.3, 3.4);
        case Recipe::Tuning::Ring: return MeasureSpread(note, recipe.tunedBy, 0.05, 1.5);
    }
    return note.pitch;
}

// One sample as the source plays it on a key: with its start, its attack, and its loop or its decay.
Recording LoadSample(const CSoundFont& source, const SoundFontZone& zone, int key, double ring) {
    constexpr size_t kShortestLoop = ToSamples(0.03);

    SoundFontSample sample = source.DecodeSample(zone.sample);
    const size_t loopLength = zone.loops ? sample.loopEnd - sample.loopStart : 0;
    Recording recording{{std::move(sample.samples)}, loopLength};
    Samples& samples = recording.channels.front();
    samples.resize(loopLength != 0 ? sample.loopEnd : samples.size());
    CrossfadeLoop(recording, kSeamRepair);
    samples.erase(samples.begin(), samples.begin() + std::min<size_t>(std::max(zone.startOffset, 0),
                                                                      recording.GetLoopStart() / 2));
    if (loopLength != 0 && loopLength < kShortestLoop) {
        const size_t added = kShortestLoop / loopLength * loopLength;
        recording = Unroll(recording, recording.GetLength() + added);
        recording.loopLength = loopLength + added;
    }

    const double rateSemitones = 12 * std::log2(static_cast<double>(sample.rate) / kRecordingRate);
    recording.pitch = key - zone.GetSemitonesAt(key) - rateSemitones;
    recording = Transpose(recording, rateSemitones);

    if (ring > 0) {
        const size_t length = recording.loopLength != 0 ? ToSamples(ring) : recording.GetLength();
        recording = Unroll(recording, length);
        // The envelope runs in the time that is heard, in which each key plays the wave at its own speed. It
        // is made for the middle of the zone's top octave on a piano's keys: a tone seldom plays a zone
        // lower.
        constexpr int kHighestKey = 108;
        const int top = std::min(zone.keys.high, kHighestKey);
        const double heard = (std::max(zone.keys.low, top - 12) + top) / 2.0;
        const double speed = std::exp2(zone.GetSemitonesAt(heard) / 12);
        ApplyGain(recording, [&](double time) { return zone.GetEnvelopeGainAt(heard, time / speed); });
    } else {
        // A held note's level is the tone's to shape; only its attack stays, as far as the loop.
        const double attack = std::min(zone.attack, (recording.GetLoopStart() + 1.0) / kRecordingRate);
        ApplyGain(recording, [&](double time) { return std::min(time / attack, 1.0); });
    }
    return recording;
}

// All that sounds on a key: a sample, a stereo pair, or drums that are struck together.
Recording LoadNote(const CSoundFont& source, const Recipe& recipe, int key) {
    Recording note;
    for (const SoundFontZone& zone : SelectZones(source, recipe)) {
        const size_t channel = IsRightChannel(zone) ? 1 : 0;
        if (!zone.keys.Contains(key) || (recipe.mono && channel != 0)) {
            continue;
        }
        const Recording sample = LoadSample(source, zone, key, recipe.ring);
        if (note.channels.empty()) {
            note = {{}, sample.loopLength, sample.pitch};
        }
        // A held note is as long as its first sample, whose loop it keeps; drums struck together ring as
        // long as the longest of them.
        const size_t length = note.channels.empty()  ? sample.GetLength()
                              : note.loopLength != 0 ? note.GetLength()
                                                     : std::max(note.GetLength(), sample.GetLength());
        note.channels.resize(std::max(note.channels.size(), channel + 1), Samples(length));
        for (Samples& samples : note.channels) {
            samples.resize(length);
        }
        MixInto(note.channels[channel], Unroll(sample, length).channels.front(), 1);
    }
    if (note.channels.empty() || (recipe.ring == 0 && note.loopLength == 0) || MeasureLoudness(note) == 0) {
        FailSoundSet("the source's \"" + recipe.instrument + "\" has no usable note on key " +
                     std::to_string(key));
    }
    if (recipe.tuning == Recipe::Tuning::Harmonics || recipe.tuning == Recipe::Tuning::Ring) {
        note.pitch = MeasureTuning(note, recipe);
    }
    return note;
}

// The zones on either side lend their notes, so that no two players sound alike.
Recording FormSection(const CSoundFont& source, const Recipe& recipe, int topKey) {
    constexpr int kNeighbours[] = {0, 1, -1, 0};
    const std::vector<int> zones = ListZones(source, recipe);
    const int own = static_cast<int>(std::ranges::find(zones, topKey) - zones.begin());
    std::vector<Recording> players;
    for (const int neighbour : std::span(kNeighbours).first(recipe.players)) {
        const int zone = std::clamp(own + neighbour, 0, static_cast<int>(zones.size()) - 1);
        players.push_back(LoadNote(source, recipe, zones[zone]));
    }
    return PlayInUnison(players);
}

// Below a note's fundamental there is only rumble, and DC.
void Equalise(Recording& note, const Recipe& recipe) {
    constexpr double kLowestHertz = 15;
    constexpr size_t kSettling = ToSamples(0.12);

    const double fundamental = recipe.tunedBy != Recipe::kUnpitched ? kRecordingRate / note.GetPeriod() : 0;
    std::vector<Band> bands = recipe.bands;
    bands.push_back({Band::Kind::HighPass, std::max(fundamental / 4, kLowestHertz)});
    if (recipe.flageolet) {
        bands.insert(bands.end(), 2, {Band::Kind::HighShelf, 1.8 * fundamental, -11, 1});
    }
    ProcessAsHeard(note, kSettling, [&](Samples& samples) {
        for (const Band& band : bands) {
            ApplyBand(samples, band);
        }
    });
}

}  // namespace

std::vector<int> ListZones(const CSoundFont& source, const Recipe& recipe) {
    std::set<int> topKeys;
    if (recipe.rollKeys) {
        for (int key = recipe.rollKeys->high; key >= recipe.rollKeys->low; key -= kKeysPerRollZone) {
            topKeys.insert(key);
        }
    } else {
        for (const SoundFontZone& zone : SelectZones(source, recipe)) {
            topKeys.insert(recipe.onlyKey.value_or(zone.keys.high));
        }
    }
    return {topKeys.begin(), topKeys.end()};
}

bool IsStereo(const CSoundFont& source, const Recipe& recipe) {
    return recipe.players > 1 ||
           (!recipe.mono && std::ranges::any_of(SelectZones(source, recipe), IsRightChannel));
}

CutoffByVelocity ReadCutoffByVelocity(const CSoundFont& source, const Recipe& recipe) {
    return AverageCutoffs(SelectZones(source, recipe),
                          [](const SoundFontZone& zone) { return zone.cutoffByVelocity; });
}

Recording PrepareZone(const CSoundFont& source, const Recipe& recipe, int topKey) {
    constexpr double kSwellSeconds = 0.3;

    Recording note =
        recipe.players > 1 ? FormSection(source, recipe, topKey) : LoadNote(source, recipe, topKey);
    if (recipe.plain) {
        RemoveVibrato(note);
    }
    if (recipe.rollKeys) {
        note = Transpose(note, topKey - kKeysPerRollZone / 2 - note.pitch);
    }
    if (recipe.roll > 0) {
        note = PlayRoll(note, recipe.roll);
    }
    Equalise(note, recipe);
    if (recipe.steady) {
        SteadyLevel(note, kSwellSeconds);
    }
    if (!recipe.bite.empty()) {
        AddBite(note, LoadNote(source, {.instrument = recipe.bite, .ring = 1}, topKey));
    }
    if (note.loopLength != 0) {
        CrossfadeLoop(note, kSeamRepair);
    } else {
        TrimToSilence(note, recipe.ring);
    }

    // Most of the above shifts the weight of the harmonics, and with it the pitch that is heard. A roll
    // sounds at the pitch of its strokes' beginnings, which a drum's ring may have left.
    if (recipe.roll > 0 && recipe.tunedBy != Recipe::kUnpitched) {
        note.pitch = MeasureRoll(note, recipe.tunedBy);
    } else {
        note.pitch = MeasureTuning(note, recipe);
    }
    const double gain = DecibelsToGain(kWaveDecibels) / MeasureLoudness(note);
    ApplyGain(note, [=](double) { return gain; });
    return note;
}

}  // namespace tessavilan
