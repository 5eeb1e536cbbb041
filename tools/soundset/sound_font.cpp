/*
 * Reads a SoundFont file whole and turns its nested tables into flat zones that can be used
 * without going back to the file's lists. The constructor runs the steps in a fixed order: load
 * the bytes, index the chunks by id, read the presets, and then build each instrument's zones with
 * what the presets add to their filters. The chunk index and the instrument names are views into
 * the loaded bytes, so those bytes must stay unchanged for the life of the object. Samples are
 * decoded on request. Each table read goes through a bounds check that ends the program when the
 * file is damaged.
 */
#include "soundset/sound_font.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/byte_order.h"
#include "platform/file.h"
#include "platform/text.h"
#include "soundset/fail.h"
#include "soundset/vorbis.h"

namespace tessavilan {
namespace {

constexpr size_t kLargestFile = size_t{1} << 30;
constexpr size_t kIdSize = 4;
constexpr size_t kChunkHeadSize = 8;
// Depths 0 and 1 hold lists, the outer RIFF chunk and the lists inside it; what lies at depth 2 is
// data.
constexpr int kListDepth = 2;

// The records, with the offsets of their fields.
constexpr size_t kNameSize = 20;
constexpr size_t kInstrumentSize = 22;  // a name and the first bag
constexpr size_t kPresetSize = 38;      // a name, the program, the bank and the first bag
constexpr size_t kBagSize = 4;          // the first generator and the first modulator
constexpr size_t kGeneratorSize = 4;    // which one, and its value
constexpr size_t kModulatorSize = 10;
constexpr size_t kSampleSize = 46;
enum SampleField {
    kStart = 20,
    kEnd = 24,
    kLoopStart = 28,
    kLoopEnd = 32,
    kRate = 36,
    kOwnKey = 40,
    kCorrection = 41,
    kType = 44,
};
constexpr uint16_t kVorbisType = 0x10;
constexpr uint32_t kLowestRate = 4000;
constexpr uint32_t kHighestRate = 192000;

enum Generator {
    kStartOffset = 0,
    kCoarseStartOffset = 4,
    kCutoff = 8,
    kModEnvToCutoff = 11,
    kPan = 17,
    kModEnvDelay = 25,
    kModEnvAttack = 26,
    kModEnvHold = 27,
    kModEnvDecay = 28,
    kModEnvSustain = 29,
    kDelay = 33,
    kAttack = 34,
    kHold = 35,
    kDecay = 36,
    kSustain = 37,
    kKeyToHold = 39,
    kKeyToDecay = 40,
    kInstrument = 41,
    kKeyRange = 43,
    kVelocityRange = 44,
    kCoarseTune = 51,
    kFineTune = 52,
    kSampleId = 53,
    kSampleModes = 54,
    kScaleTuning = 56,
    kRootKey = 58,
};
// The coarse offset counts in steps of this many samples: a coarse offset of 1 and a fine one of
// 10 start the sample 32778 samples in.
constexpr int kCoarseOffsetUnit = 32768;
// As an unsigned index this is 65535, so a zone that names sample or instrument 65535 counts as
// one that names none.
constexpr int16_t kNotSet = -1;
// The low byte is the low end and the high byte the high end, so this reads as 0 to 127.
constexpr int16_t kWholeRange = 127 << 8;
// In time cents: 2 to the power of -10 seconds, about a millisecond.
constexpr int16_t kNoTime = -12000;
constexpr int kCentreKey = 60;  // of the keys' scaling of the envelope's times
constexpr double kSilentDecibels = 100;

// In cents above key 0, about 19.9 kHz; the lowest cutoff below is about 19 Hz.
constexpr int16_t kOpenCutoff = 13500;
constexpr int16_t kLowestCutoff = 1500;

// A modulator's source: the controller in the low 7 bits, then whether it is a MIDI controller, whether it
// falls, whether it is bipolar, and the curve.
constexpr int kVelocitySource = 2, kKeySource = 3;
constexpr int kControllerBit = 7, kFallsBit = 8, kBipolarBit = 9, kCurveShift = 10;
constexpr double kPerMille = 1000;
enum class Curve { Linear, Concave, Convex, Switch };

// What a modulator whose source is the velocity or the key of a note gives for a note, 0 to 1, or -1 to 1
// when bipolar; nothing for any other source.
std::optional<double> ReadNoteSource(uint16_t source, int velocity, int key) {
    const int controller = source & 0x7F;
    if ((controller != kVelocitySource && controller != kKeySource) || (source >> kControllerBit & 1) != 0) {
        return std::nullopt;
    }
    // Dividing by 128 means that the top velocity, 127, gives 0.992 and not quite 1, while 64
    // gives exactly one half.
    double x = (controller == kVelocitySource ? velocity : key) / static_cast<double>(kVelocityCount);
    x = (source >> kFallsBit & 1) != 0 ? 1 - x : x;
    // The concave curve is the loudness of an amplitude over 96 dB, the convex one its mirror image.
    const auto concave = [](double value) {
        // The logarithm has no finite value at 1, which a falling source reaches at velocity 0, so
        // that end is fixed here. Halfway, at 0.5, the curve has risen only to about 0.125.
        return value >= 1 ? 1 : std::min(1.0, -40 / 96.0 * std::log10(1 - value));
    };
    // The shift leaves six bits, so numbers beyond the four curves can turn up; a modulator with
    // such a curve is ignored as a whole.
    switch (static_cast<Curve>(source >> kCurveShift)) {
        case Curve::Linear: break;
        case Curve::Concave: x = concave(x); break;
        case Curve::Convex: x = 1 - concave(1 - x); break;
        case Curve::Switch: x = x >= 0.5 ? 1 : 0; break;
        default: return std::nullopt;
    }
    return (source >> kBipolarBit & 1) != 0 ? 2 * x - 1 : x;
}

Range ToRange(int16_t value) {
    // 0x7F40 gives 64 to 127. Ends in the wrong order are not swapped, and a range like that
    // contains nothing.
    return {value & 0x7F, value >> 8 & 0x7F};
}

double ToSeconds(int16_t timeCents) {
    // 0 is one second and -1200 half a second. The result is above zero for every 16-bit input,
    // which lets the envelopes divide by it.
    return std::exp2(timeCents / 1200.0);
}

std::string_view ToText(std::span<const uint8_t> bytes) {
    const std::string_view text = AsText(bytes);
    // Names shorter than their field end at the first zero byte; one that fills the field has
    // none, and is kept whole. The result is a view of the bytes passed in.
    return text.substr(0, text.find('\0'));
}

// A note is judged by how it sounds this long after it starts: the modulation envelope may not have begun by
// then, or may have fallen only a little way towards its sustain level.
constexpr double kHeardSeconds = 0.5;

// The level of the modulation envelope then, 0 to 1.
template <class Generators>
double GetModulationLevel(const Generators& values) {
    // The function is a template because the array's type is private to CSoundFont and cannot be
    // named here.
    const double delay = ToSeconds(values[kModEnvDelay]), attack = ToSeconds(values[kModEnvAttack]);
    // Still waiting or rising: with an attack of 1 s and a delay of 1 ms, the level has come to
    // about 0.5. During the delay the difference is negative, and is held at 0.
    if (kHeardSeconds < delay + attack) {
        return std::max(kHeardSeconds - delay, 0.0) / attack;
    }
    // Negative during the hold, where the clamp below turns it into 0 and so keeps the level at 1.
    const double decayed =
        (kHeardSeconds - delay - attack - ToSeconds(values[kModEnvHold])) / ToSeconds(values[kModEnvDecay]);
    // The generator tells how far the level drops, in thousandths: 400 gives a sustain level of
    // 0.6.
    const double sustain = 1 - std::clamp<double>(values[kModEnvSustain], 0, kPerMille) / kPerMille;
    return 1 - (1 - sustain) * std::clamp(decayed, 0.0, 1.0);
}

}  // namespace

CSoundFont::CSoundFont(const std::string& path) : m_path(path) {
    if (const FileError error = ReadWholeFile(path, kLargestFile, m_file); error != FileError::None) {
        FailSoundSet(path + ": " + DescribeFileError(error) +
                     "\nThe recordings come with the Debian package musescore-general-soundfont.");
    }
    const std::string_view text = AsText(m_file);
    // The form type follows the first chunk's id and size, so it has to be found at byte 8
    // exactly. A file too short to hold it fails here too.
    if (!text.starts_with("RIFF") || text.find("sfbk") != kChunkHeadSize) {
        FailSoundSet(path + " is not a SoundFont");
    }
    // Every table has to be indexed before the instruments are read, because they refer to each
    // other by position.
    ReadChunks(m_file, 0);
    ReadInstruments();
}

// Chunks of odd size are not padded in a file with compressed samples, and the others have none.
void CSoundFont::ReadChunks(Bytes chunks, int depth) {
    while (chunks.size() >= kChunkHeadSize) {
        const std::string_view id = AsText(chunks.first(kIdSize));
        const size_t size = LoadLittle<uint32_t>(chunks, kIdSize);
        // The size is compared with what is left after the head, which the loop's condition keeps
        // from going below zero. Adding the size to an offset instead could overflow where size_t
        // has 32 bits.
        if (size > chunks.size() - kChunkHeadSize) {
            FailDamaged("it is cut short");
        }
        const Bytes body = chunks.subspan(kChunkHeadSize, size);
        // A list's body starts with a four-byte type, which is skipped. Whether a chunk is a list
        // is decided by its depth and size, not by its id.
        if (depth < kListDepth && size >= kIdSize) {
            ReadChunks(body.subspan(kIdSize), depth + 1);
        } else {
            // When an id occurs twice, the later chunk replaces the earlier one.
            m_chunks[id] = body;
        }
        chunks = chunks.subspan(kChunkHeadSize + size);
    }
}

// The starting generators must leave `last` unset, since that is how a shared zone is told from
// one to hand on. Each zone works on its own copy of the shared lists, so what it sets does not
// leak into the next. The `kind` letter picks the tables: 'p' reads pbag, pgen and pmod.
template <class Zone>
void CSoundFont::ForEachZone(char kind, size_t first, size_t end, int last, Generators shared,
                             Zone zone) const {
    const std::string bags = kind + std::string("bag"), generators = kind + std::string("gen"),
                      modulators = kind + std::string("mod");
    Modulators sharedModulators;
    for (size_t bag = first; bag < end; ++bag) {
        Generators values = shared;
        Modulators list = sharedModulators;
        ApplyGenerators(bags, generators, bag, values);
        ApplyModulators(bags, modulators, bag, list);
        if (values[last] == kNotSet) {
            shared = values;
            sharedModulators = std::move(list);
        } else {
            zone(values, std::move(list));
        }
    }
}

// Each list ends with a record that only marks where the last real one stops. A zone without the last
// generator, a sample or an instrument, holds what the zones after it share.
CSoundFont::PresetLayers CSoundFont::ReadPresets() const {
    const size_t count = GetChunk("phdr").size() / kPresetSize;
    const auto firstBagOf = [&](size_t preset) {
        return LoadLittle<uint16_t>(GetRecord("phdr", kPresetSize, preset), kNameSize + 2 * sizeof(uint16_t));
    };
    std::vector<size_t> presets;
    // The closing record is left out but still read as the next preset, whose first bag ends the
    // last real one. Writing the test as a sum keeps an empty table from wrapping around.
    for (size_t preset = 0; preset + 1 < count; ++preset) {
        presets.push_back(preset);
    }
    // Bank first, then program: the first preset that plays an instrument is a General MIDI one.
    std::ranges::stable_sort(presets, {}, [&](size_t preset) {
        const Bytes record = GetRecord("phdr", kPresetSize, preset);
        return std::pair{LoadLittle<uint16_t>(record, kNameSize + sizeof(uint16_t)),
                         LoadLittle<uint16_t>(record, kNameSize)};
    });

    PresetLayers layers;
    std::map<size_t, size_t> playedBy;  // the preset of each instrument
    for (const size_t preset : presets) {
        // A preset's values are added to the instrument's, so they start from 0, which changes
        // nothing, and not from the defaults that ReadInstruments uses.
        Generators shared{};
        shared[kKeyRange] = shared[kVelocityRange] = kWholeRange;
        shared[kInstrument] = kNotSet;
        ForEachZone('p', firstBagOf(preset), firstBagOf(preset + 1), kInstrument, shared,
                    [&](const Generators& values, Modulators modulators) {
                        // Going through the unsigned type keeps indices above 32767 from turning
                        // negative.
                        const auto instrument =
                            static_cast<size_t>(static_cast<uint16_t>(values[kInstrument]));
                        // The first preset in the sorted order to reach an instrument claims it.
                        // If preset 3 claims it, further zones of preset 3 still add layers, while
                        // those of any later preset are passed over.
                        if (playedBy.try_emplace(instrument, preset).first->second == preset) {
                            layers[instrument].push_back({ToRange(values[kKeyRange]),
                                                          ToRange(values[kVelocityRange]), values[kCutoff],
                                                          values[kModEnvToCutoff], std::move(modulators)});
                        }
                    });
    }
    return layers;
}

void CSoundFont::ReadInstruments() {
    // This comes first because FollowVelocity needs the layers, and the spans taken below point
    // into this map.
    const PresetLayers layers = ReadPresets();
    const size_t count = GetChunk("inst").size() / kInstrumentSize;
    const auto firstBagOf = [&](size_t instrument) {
        return LoadLittle<uint16_t>(GetRecord("inst", kInstrumentSize, instrument), kNameSize);
    };
    for (size_t instrument = 0; instrument + 1 < count; ++instrument) {
        // These are the values of a zone that sets nothing itself. Only those whose default is not
        // 0 are filled in; a scale tuning of 100 cents per key is the ordinary semitone.
        Generators shared{};
        shared[kKeyRange] = shared[kVelocityRange] = kWholeRange;
        shared[kDelay] = shared[kAttack] = shared[kHold] = shared[kDecay] = kNoTime;
        shared[kModEnvDelay] = shared[kModEnvAttack] = shared[kModEnvHold] = shared[kModEnvDecay] = kNoTime;
        shared[kSampleId] = shared[kRootKey] = kNotSet;
        shared[kScaleTuning] = 100;
        shared[kCutoff] = kOpenCutoff;
        const auto played = layers.find(instrument);
        const std::span<const PresetLayer> playedIn = played != layers.end()
                                                          ? std::span<const PresetLayer>(played->second)
                                                          : std::span<const PresetLayer>();

        // Instruments that share a name gather their zones in one list. The entry is made even if
        // no zone follows, which is why GetInstrument also checks for an empty list.
        auto& zones = m_instruments[ToText(GetRecord("inst", kInstrumentSize, instrument).first(kNameSize))];
        ForEachZone('i', firstBagOf(instrument), firstBagOf(instrument + 1), kSampleId, shared,
                    [&](const Generators& values, const Modulators& modulators) {
                        SoundFontZone zone = MakeZone(values);
                        // This needs the root key and the key range that MakeZone has settled, so
                        // it runs second.
                        zone.cutoffByVelocity = FollowVelocity(zone, values, modulators, playedIn);
                        zones.push_back(zone);
                    });
    }
}

void CSoundFont::ApplyGenerators(std::string_view bags, std::string_view generators, size_t bag,
                                 Generators& values) const {
    // A bag ends where the next one begins, so the record after the last zone must exist as well.
    const size_t end = LoadLittle<uint16_t>(GetRecord(bags, kBagSize, bag + 1));
    for (size_t i = LoadLittle<uint16_t>(GetRecord(bags, kBagSize, bag)); i < end; ++i) {
        const Bytes record = GetRecord(generators, kGeneratorSize, i);
        // Numbers beyond the array are skipped, which also keeps the write within bounds. If a bag
        // sets a generator twice, the later value stands.
        if (const size_t generator = LoadLittle<uint16_t>(record); generator < values.size()) {
            values[generator] = LoadLittle<int16_t>(record, sizeof(uint16_t));
        }
    }
}

// A zone's modulator replaces a shared one that has the same sources, destination and transform.
void CSoundFont::ApplyModulators(std::string_view bags, std::string_view modulators, size_t bag,
                                 Modulators& list) const {
    const size_t end = LoadLittle<uint16_t>(GetRecord(bags, kBagSize, bag + 1), sizeof(uint16_t));
    for (size_t i = LoadLittle<uint16_t>(GetRecord(bags, kBagSize, bag), sizeof(uint16_t)); i < end; ++i) {
        const Bytes record = GetRecord(modulators, kModulatorSize, i);
        const Modulator modulator{LoadLittle<uint16_t>(record, 0), LoadLittle<uint16_t>(record, 2),
                                  LoadLittle<int16_t>(record, 4), LoadLittle<uint16_t>(record, 6),
                                  LoadLittle<uint16_t>(record, 8)};
        const auto same = std::ranges::find_if(list, [&](const Modulator& other) {
            return other.source == modulator.source && other.destination == modulator.destination &&
                   other.amountSource == modulator.amountSource && other.transform == modulator.transform;
        });
        // The amounts of matching modulators must not add up: a shared -2400 and a zone's own
        // -1000 give -1000, not -3400. The amount itself takes no part in the match.
        if (same != list.end()) {
            *same = modulator;
        } else {
            list.push_back(modulator);
        }
    }
}

// The zone's cutoff and the modulation envelope's reach, each moved by the preset's layer at the velocity and
// by the modulators that the velocity or the key alone drives, on the zone's own key. Where the preset does
// not play the zone, the nearest velocity above that it plays stands in.
CutoffByVelocity CSoundFont::FollowVelocity(const SoundFontZone& zone, const Generators& values,
                                            const Modulators& modulators,
                                            std::span<const PresetLayer> layers) {
    const double level = GetModulationLevel(values);
    const auto modulate = [&](const Modulators& list, int velocity) {
        double cents = 0;
        for (const Modulator& modulator : list) {
            const std::optional<double> value = ReadNoteSource(modulator.source, velocity, zone.rootKey);
            // An amount that depends on a second controller, or passes through a transform, cannot
            // be worked out from the note alone and is left out.
            if (!value || modulator.amountSource != 0 || modulator.transform != 0) {
                continue;
            }
            // A linear falling velocity source with an amount of -2400 on the cutoff gives -1200
            // cents at velocity 64, an octave down. On the envelope's reach the same amount counts
            // only as far as the envelope is open.
            cents += modulator.destination == kCutoff           ? modulator.amount * *value
                     : modulator.destination == kModEnvToCutoff ? modulator.amount * *value * level
                                                                : 0;
        }
        return cents;
    };
    // A cutoff of 6000 with a reach of 2400 at level 0.5 gives 7200.
    const double own = values[kCutoff] + values[kModEnvToCutoff] * level;

    std::array<std::optional<double>, kVelocityCount> cents;
    for (int velocity = 0; velocity < kVelocityCount; ++velocity) {
        // One key in common is enough for a layer to count for the whole zone, and the first such
        // layer in the preset's order wins.
        const auto layer = std::ranges::find_if(layers, [&](const PresetLayer& candidate) {
            return candidate.velocities.Contains(velocity) && candidate.keys.low <= zone.keys.high &&
                   candidate.keys.high >= zone.keys.low;
        });
        if (layer != layers.end()) {
            cents[velocity] = own + layer->cutoff + layer->envelopeReach * level +
                              modulate(modulators, velocity) + modulate(layer->modulators, velocity);
        } else if (layers.empty()) {
            // No preset plays this instrument, so its own values stand alone. If there are layers
            // but none fits this velocity, the entry stays empty and is filled below.
            cents[velocity] = own + modulate(modulators, velocity);
        }
    }
    CutoffByVelocity result{};
    const auto top = std::ranges::find_if(cents.rbegin(), cents.rend(),
                                          [](const auto& value) { return value.has_value(); });
    // Velocities above the highest one played have nothing above them, so they take its value.
    // With values at 40 and 100 only, 41 to 127 get that of 100, and 0 to 39 that of 40.
    double nearest = top != cents.rend() ? **top : kOpenCutoff;
    for (int velocity = kVelocityCount - 1; velocity >= 0; --velocity) {
        nearest = cents[velocity].value_or(nearest);
        result[velocity] = static_cast<float>(std::clamp<double>(nearest, kLowestCutoff, kOpenCutoff));
    }
    return result;
}

SoundFontZone CSoundFont::MakeZone(const Generators& values) const {
    const size_t sample = static_cast<uint16_t>(values[kSampleId]);
    const Bytes header = GetRecord("shdr", kSampleSize, sample);
    // Tuning is summed in cents: a coarse tune of -1, a fine tune of 20 and a correction of -5
    // make -85. The correction is a signed byte. Sustain is stored in tenths of a decibel, so 250
    // becomes 25 dB.
    return {
        .keys = ToRange(values[kKeyRange]),
        .velocities = ToRange(values[kVelocityRange]),
        .sample = sample,
        .rootKey = values[kRootKey] != kNotSet ? values[kRootKey] : header[kOwnKey],
        .cents = 100 * values[kCoarseTune] + values[kFineTune] + LoadLittle<int8_t>(header, kCorrection),
        .centsPerKey = values[kScaleTuning],
        .pan = values[kPan],
        .startOffset = values[kStartOffset] + kCoarseOffsetUnit * values[kCoarseStartOffset],
        .loops = (values[kSampleModes] & 1) != 0,
        .delay = values[kDelay] > kNoTime ? ToSeconds(values[kDelay]) : 0,  // the default is none
        .attack = ToSeconds(values[kAttack]),
        .hold = ToSeconds(values[kHold]),
        .decay = ToSeconds(values[kDecay]),
        .sustain = std::clamp(values[kSustain] / 10.0, 0.0, kSilentDecibels),
        .holdPerKey = values[kKeyToHold],
        .decayPerKey = values[kKeyToDecay],
    };
}

double SoundFontZone::GetEnvelopeGainAt(double key, double seconds) const {
    const auto scale = [&](double time, int perKey) {
        // With 100 cents per key, key 48 doubles the time, since it lies 12 keys below the centre,
        // and key 72 halves it.
        return time * std::exp2((kCentreKey - key) * perKey / 1200.0);
    };
    const double rising = seconds - delay;
    // During the delay `rising` is negative, and the maximum makes that silence.
    if (rising < attack) {
        return std::max(rising / attack, 0.0);
    }
    const double falling = rising - attack - scale(hold, holdPerKey);
    // The decay time is that of the full 100 dB, so a decay of 2 s has fallen 25 dB after half a
    // second. A sustain of 20 dB stops it earlier, at a gain of 0.1.
    const double decibels =
        std::min(kSilentDecibels * std::max(falling, 0.0) / scale(decay, decayPerKey), sustain);
    // At the full depth the gain is exactly 0 rather than the 0.00001 that the formula would give.
    return decibels >= kSilentDecibels ? 0 : std::pow(10.0, -decibels / 20);
}

// The name must match exactly. The span points into this object and is valid only as long as it
// lives.
std::span<const SoundFontZone> CSoundFont::GetInstrument(std::string_view name) const {
    const auto found = m_instruments.find(name);
    if (found == m_instruments.end() || found->second.empty()) {
        FailSoundSet(m_path + " has no instrument \"" + std::string(name) + "\"");
    }
    return found->second;
}

// A compressed sample has its place in bytes and its loop counted from its own start; a plain one has both in
// 16-bit words from the start of the chunk.
SoundFontSample CSoundFont::DecodeSample(size_t sample) const {
    const Bytes header = GetRecord("shdr", kSampleSize, sample);
    const auto field = [&](SampleField offset) -> size_t { return LoadLittle<uint32_t>(header, offset); };
    const bool compressed = (LoadLittle<uint16_t>(header, kType) & kVorbisType) != 0;
    const size_t unit = compressed ? 1 : sizeof(int16_t);
    const Bytes all = GetChunk("smpl");

    SoundFontSample result;
    // A place that is empty, reversed or beyond the chunk leaves the samples empty, so it ends in
    // the same failure below as data that decodes to nothing.
    if (field(kStart) < field(kEnd) && field(kEnd) <= all.size() / unit) {
        const Bytes data = all.subspan(field(kStart) * unit, (field(kEnd) - field(kStart)) * unit);
        if (compressed) {
            result.samples = DecodeVorbis(data);
        } else {
            for (size_t offset = 0; offset < data.size(); offset += unit) {
                // Dividing by 32768 maps -32768 to -1 and 16384 to 0.5.
                result.samples.push_back(LoadLittle<int16_t>(data, offset) / -static_cast<float>(INT16_MIN));
            }
        }
    }
    if (result.samples.empty() || field(kRate) < kLowestRate || field(kRate) > kHighestRate) {
        FailDamaged("its sample \"" + std::string(ToText(header.first(kNameSize))) + "\" cannot be read");
    }
    // A plain sample that starts at 1000 and loops from 2000 to 4500 gets a loop from 1000 to
    // 3500.
    const size_t origin = compressed ? 0 : field(kStart);
    result.rate = static_cast<int>(field(kRate));
    // A loop point before the sample's start wraps to a huge number, which the minimum cuts back.
    // The end is settled first because it is the limit for the start, and this keeps the two in
    // order.
    result.loopEnd = std::min(field(kLoopEnd) - origin, result.samples.size());
    result.loopStart = std::min(field(kLoopStart) - origin, result.loopEnd);
    return result;
}

std::string CSoundFont::GetNotice() const {
    std::string notice;
    for (const std::string_view id : {"INAM", "ICOP", "ICMT"}) {
        // These texts may be absent, and GetChunk would end the program over a missing one.
        if (m_chunks.contains(id)) {
            notice += "\n" + std::string(Trim(ToText(GetChunk(id)))) + "\n";
        }
    }
    return notice;
}

CSoundFont::Bytes CSoundFont::GetChunk(std::string_view id) const {
    if (!m_chunks.contains(id)) {
        FailDamaged("its \"" + std::string(id) + "\" chunk is missing");
    }
    return m_chunks.at(id);
}

CSoundFont::Bytes CSoundFont::GetRecord(std::string_view id, size_t size, size_t index) const {
    const Bytes records = GetChunk(id);
    // Dividing avoids an overflow in index times size, and leaves out an incomplete record at the
    // end: 10 bytes hold two records of 4, so index 2 fails.
    if (index >= records.size() / size) {
        FailDamaged("its \"" + std::string(id) + "\" chunk is too short");
    }
    return records.subspan(index * size, size);
}

void CSoundFont::FailDamaged(const std::string& what) const {
    // The header promises that this does not return, and the checks above rely on it: they go
    // straight on to use the data.
    FailSoundSet(m_path + " is damaged: " + what);
}

}  // namespace tessavilan
