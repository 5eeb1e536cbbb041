/*
 * Turns requests for stretches of keys into one wave group of encoded waves and key split maps.
 * Request only hands out map numbers; the work waits for Build, which runs PlanMap over the
 * requests twice, first to collect the distinct zones and then to fill the maps. In between,
 * EncodeZones encodes the zones on several threads and Build adds their waves to the group. Both
 * passes have to plan alike, since the second looks up zones that the first entered.
 */
#include "soundset/wave_library.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>
#include <utility>

#include "formats/wave_decoder.h"
#include "platform/text.h"
#include "soundset/fail.h"
#include "soundset/treble_lift.h"

namespace tessavilan {
namespace {

constexpr int kTopKey = 127;

// A zone of a recipe, by its top key.
using ZoneName = std::pair<Recipe, int>;

// Filled in two steps: EncodeZone sets all but `samples`, then Build takes the channels out and
// notes the sample numbers they got.
struct Zone {
    std::vector<EncodedWave> channels;
    double cleanDecibels = INFINITY;  // of the worse channel
    WaveTuning tuning;
    std::vector<uint16_t> samples;  // of the channels, once they lie in wave memory
};

struct MapEntry {
    int topKey;
    ZoneName zone;
};

// A stretch's last zone reaches up to the next stretch, and zones that no key reaches are left out.
std::vector<MapEntry> PlanMap(const CSoundFont& source, const std::vector<Stretch>& stretches) {
    std::vector<MapEntry> entries;
    for (size_t i = 0; i < stretches.size(); ++i) {
        const Stretch& stretch = stretches[i];
        // With stretches from keys 36 and 60, the first ends at 59 and the second at 127.
        const int lastKey = i + 1 < stretches.size() ? stretches[i + 1].firstKey - 1 : kTopKey;
        const std::vector<int> zones = ListZones(source, stretch.recipe);
        for (const int zone : zones) {
            // With a character of 5 and a last key of 59, zone 40 serves up to 45, while zone 57
            // is cut from 62 to 59.
            const int topKey = zone == zones.back() ? lastKey : std::min(zone + stretch.character, lastKey);
            // Keeps the top keys strictly rising over all stretches. Where several zones are cut
            // to the same key, the first one keeps it.
            if (topKey >= stretch.firstKey && (entries.empty() || topKey > entries.back().topKey)) {
                entries.push_back({topKey, {stretch.recipe, zone}});
            }
        }
    }
    return entries;
}

[[noreturn]] void FailZone(const ZoneName& name, const char* why) {
    FailSoundSet(Format("\"%s\", key %d, %s", name.first.instrument.c_str(), name.second, why));
}

// Decodes the wave as the voices do, from wave memory of its own.
double MeasureCleanness(const EncodedWave& wave, std::span<const float> samples) {
    CWaveGroupWriter memory;
    const std::optional<uint16_t> index = memory.AddWave(wave, {});
    if (!index) {
        // Infinity leaves the minimum taken by EncodeChannels unchanged.
        return INFINITY;  // too long, which the group reports in its turn
    }
    const std::vector<float> decoded =
        DecodeWave(memory.GetMemory(), memory.GetRecords()[*index], samples.size());
    double signal = 0, error = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        signal += samples[i] * samples[i];
        error += (samples[i] - decoded[i]) * (samples[i] - decoded[i]);
    }
    // An exact copy would divide by zero. Otherwise a signal with 10000 times the energy of the
    // error gives 40 dB.
    return error == 0 ? INFINITY : 10 * std::log10(signal / error);
}

Zone EncodeZone(const CSoundFont& source, const ZoneName& name) {
    const Recording note = PrepareZone(source, name.first, name.second);
    const std::optional<EncodedNote> encoded = EncodeNote(note, name.first.tunedBy == Recipe::kUnpitched);
    if (!encoded) {
        FailZone(name, "is too harsh to be encoded");
    }
    // EncodeNote also returns a plain note that misses the limit, so the limit has to be checked
    // again here.
    if (encoded->cleanDecibels < kMinCleanDecibels) {
        FailZone(name, Format("is encoded only %.1f dB clean", encoded->cleanDecibels).c_str());
    }
    // The nearest key becomes the root and the tuning holds the rest in hundredths of a key: a
    // pitch of 60.3 gives root 60 and -30.
    const int rootKey = static_cast<int>(std::lround(note.pitch));
    return {
        encoded->channels, encoded->cleanDecibels, {rootKey, 100 * (rootKey - note.pitch), kRecordingRate}};
}

void EncodeZones(const CSoundFont& source, std::map<ZoneName, Zone>& zones,
                 const CWaveLibrary::Progress& progress) {
    std::mutex lock;
    auto next = zones.begin();
    size_t done = 0;
    // The lock guards `next`, `done` and the progress call, but not the encoding, which would
    // otherwise run one zone at a time. Writing to a zone without it works because each is taken
    // by one worker and the map gains or loses no entries meanwhile.
    const auto work = [&] {
        std::unique_lock hold(lock);
        while (next != zones.end()) {
            auto& [name, zone] = *next++;
            hold.unlock();
            zone = EncodeZone(source, name);
            hold.lock();
            progress(++done, zones.size());
        }
    };
    // Declared after everything the workers refer to, so that its destructor joins them before
    // those locals go. The core count may be reported as 0, hence at least one worker.
    std::vector<std::jthread> workers;
    while (workers.size() < std::max(std::thread::hardware_concurrency(), 1u)) {
        workers.emplace_back(work);
    }
}

// Each channel, unless one is too harsh to be encoded at all.
std::optional<EncodedNote> EncodeChannels(const Recording& note) {
    EncodedNote encoded;
    for (const Samples& samples : note.channels) {
        const std::optional<EncodedWave> wave = note.loopLength != 0
                                                    ? EncodeLoopedWave(samples, note.GetLoopStart())
                                                    : EncodeOneShotWave(samples);
        // A channel that does encode still counts as failed when its greatest clean gain is below
        // 1. One failed channel fails the whole note.
        if (!wave || GetMaxCleanGain(samples) < 1) {
            return std::nullopt;
        }
        encoded.cleanDecibels = std::min(encoded.cleanDecibels, MeasureCleanness(*wave, samples));
        encoded.channels.push_back(*wave);
    }
    return encoded;
}

}  // namespace

std::optional<EncodedNote> EncodeNote(const Recording& note, bool liftsTreble) {
    // A bright note's steeper slopes need coarser steps, and so more noise. The lifts are tried from the
    // whole one down in fine steps, as the noise moves unevenly with the shifts.
    constexpr int kLiftSteps = 20;

    std::optional<EncodedNote> encoded;
    // Tries lifts of 1, 0.95, 0.9 and so on down to 0, or 0 alone without lifting. If none is
    // clean enough, the result of the last step remains, which is the plain note or nothing.
    for (int step = liftsTreble ? kLiftSteps : 0; step >= 0; --step) {
        const double lift = static_cast<double>(step) / kLiftSteps;
        // A fresh copy for each try, or the lifts would add up.
        Recording lifted = note;
        LiftTreble(lifted, lift);
        encoded = EncodeChannels(lifted);
        if (encoded && encoded->cleanDecibels >= kMinCleanDecibels) {
            encoded->lift = lift;
            break;
        }
    }
    return encoded;
}

WaveNumbers CWaveLibrary::Request(const std::vector<Stretch>& stretches) {
    // Equal stretches share one entry and so get the same numbers. A new entry starts with left at
    // 0, which marks it as unnumbered because the count begins at 1. A stereo request followed by
    // a mono one gets 1 and 2, then 3 and 0.
    WaveNumbers& numbers = m_requests[stretches];
    if (numbers.left == 0) {
        numbers.left = ++m_mapCount;
        // The first stretch decides for all, so there has to be one; Build refuses requests whose
        // other zones differ.
        numbers.right = IsStereo(m_source, stretches.front().recipe) ? ++m_mapCount : 0;
    }
    return numbers;
}

CWaveGroupWriter CWaveLibrary::Build(const Progress& progress, double& cleanDecibels) const {
    std::map<ZoneName, Zone> zones;
    for (const auto& [stretches, numbers] : m_requests) {
        for (const MapEntry& entry : PlanMap(m_source, stretches)) {
            // Creates an empty zone, or finds the one another request already named, so that it is
            // encoded once.
            zones[entry.zone];
        }
    }
    EncodeZones(m_source, zones, progress);
    cleanDecibels = INFINITY;
    for (const auto& [name, zone] : zones) {
        cleanDecibels = std::min(cleanDecibels, zone.cleanDecibels);
    }

    // In the order of their names, which does not depend on the threads.
    CWaveGroupWriter group;
    for (auto& [name, zone] : zones) {
        // Taking the channels out of the zone frees the encoded data as soon as they are added.
        for (const EncodedWave& wave : std::exchange(zone.channels, {})) {
            const std::optional<uint16_t> sample = group.AddWave(wave, zone.tuning);
            if (!sample) {
                FailZone(name, "does not fit into wave memory");
            }
            zone.samples.push_back(*sample);
        }
    }

    std::vector<KeySplitMap> maps(m_mapCount);
    for (const auto& [stretches, numbers] : m_requests) {
        for (const MapEntry& entry : PlanMap(m_source, stretches)) {
            const std::vector<uint16_t>& samples = zones.at(entry.zone).samples;
            if ((samples.size() > 1) != (numbers.right != 0)) {
                FailZone(entry.zone, "puts mono and stereo into one key split");
            }
            // Numbers count from 1 and the vector from 0. The first sample is the left channel and
            // the last one the right.
            maps[numbers.left - 1].push_back({static_cast<uint8_t>(entry.topKey), samples.front()});
            if (numbers.right != 0) {
                maps[numbers.right - 1].push_back({static_cast<uint8_t>(entry.topKey), samples.back()});
            }
        }
    }
    // Added in the order of the numbers that Request gave out.
    for (KeySplitMap& map : maps) {
        group.AddMap(std::move(map));
    }
    return group;
}

}  // namespace tessavilan
