#include "soundset/sound_font.h"

#include <algorithm>
#include <cmath>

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
constexpr int kListDepth = 2;

// The records, with the offsets of their fields.
constexpr size_t kNameSize = 20;
constexpr size_t kInstrumentSize = 22;  // a name and the first bag
constexpr size_t kBagSize = 4;          // begins with the first generator
constexpr size_t kGeneratorSize = 4;    // which one, and its value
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
    kPan = 17,
    kDelay = 33,
    kAttack = 34,
    kHold = 35,
    kDecay = 36,
    kSustain = 37,
    kKeyToHold = 39,
    kKeyToDecay = 40,
    kKeyRange = 43,
    kVelocityRange = 44,
    kCoarseTune = 51,
    kFineTune = 52,
    kSampleId = 53,
    kSampleModes = 54,
    kScaleTuning = 56,
    kRootKey = 58,
};
constexpr int kCoarseOffsetUnit = 32768;
constexpr int16_t kNotSet = -1;
constexpr int16_t kWholeRange = 127 << 8;
constexpr int16_t kNoTime = -12000;
constexpr int kCentreKey = 60;  // of the keys' scaling of the envelope's times
constexpr double kSilentDecibels = 100;

Range ToRange(int16_t value) {
    return {value & 0x7F, value >> 8 & 0x7F};
}

double ToSeconds(int16_t timeCents) {
    return std::exp2(timeCents / 1200.0);
}

std::string_view ToText(std::span<const uint8_t> bytes) {
    const std::string_view text = AsText(bytes);
    return text.substr(0, text.find('\0'));
}

}  // namespace

CSoundFont::CSoundFont(const std::string& path) : m_path(path) {
    if (const FileError error = ReadWholeFile(path, kLargestFile, m_file); error != FileError::None) {
        FailSoundSet(path + ": " + DescribeFileError(error) +
                     "\nThe recordings come with the Debian package musescore-general-soundfont.");
    }
    const std::string_view text = AsText(m_file);
    if (!text.starts_with("RIFF") || text.find("sfbk") != kChunkHeadSize) {
        FailSoundSet(path + " is not a SoundFont");
    }
    ReadChunks(m_file, 0);
    ReadInstruments();
}

// Chunks of odd size are not padded in a file with compressed samples, and the others have none.
void CSoundFont::ReadChunks(Bytes chunks, int depth) {
    while (chunks.size() >= kChunkHeadSize) {
        const std::string_view id = AsText(chunks.first(kIdSize));
        const size_t size = LoadLittle<uint32_t>(chunks, kIdSize);
        if (size > chunks.size() - kChunkHeadSize) {
            FailDamaged("it is cut short");
        }
        const Bytes body = chunks.subspan(kChunkHeadSize, size);
        if (depth < kListDepth && size >= kIdSize) {
            ReadChunks(body.subspan(kIdSize), depth + 1);
        } else {
            m_chunks[id] = body;
        }
        chunks = chunks.subspan(kChunkHeadSize + size);
    }
}

// Each list ends with a record that only marks where the last real one stops.
void CSoundFont::ReadInstruments() {
    const size_t count = GetChunk("inst").size() / kInstrumentSize;
    const auto firstBagOf = [&](size_t instrument) {
        return LoadLittle<uint16_t>(GetRecord("inst", kInstrumentSize, instrument), kNameSize);
    };
    for (size_t instrument = 0; instrument + 1 < count; ++instrument) {
        Generators shared{};
        shared[kKeyRange] = shared[kVelocityRange] = kWholeRange;
        shared[kDelay] = shared[kAttack] = shared[kHold] = shared[kDecay] = kNoTime;
        shared[kSampleId] = shared[kRootKey] = kNotSet;
        shared[kScaleTuning] = 100;

        auto& zones = m_instruments[ToText(GetRecord("inst", kInstrumentSize, instrument).first(kNameSize))];
        for (size_t bag = firstBagOf(instrument); bag < firstBagOf(instrument + 1); ++bag) {
            Generators values = shared;
            ApplyGenerators(bag, values);
            if (values[kSampleId] == kNotSet) {
                shared = values;
            } else {
                zones.push_back(MakeZone(values));
            }
        }
    }
}

void CSoundFont::ApplyGenerators(size_t bag, Generators& values) const {
    const size_t end = LoadLittle<uint16_t>(GetRecord("ibag", kBagSize, bag + 1));
    for (size_t i = LoadLittle<uint16_t>(GetRecord("ibag", kBagSize, bag)); i < end; ++i) {
        const Bytes record = GetRecord("igen", kGeneratorSize, i);
        if (const size_t generator = LoadLittle<uint16_t>(record); generator < values.size()) {
            values[generator] = LoadLittle<int16_t>(record, sizeof(uint16_t));
        }
    }
}

SoundFontZone CSoundFont::MakeZone(const Generators& values) const {
    const size_t sample = static_cast<uint16_t>(values[kSampleId]);
    const Bytes header = GetRecord("shdr", kSampleSize, sample);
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
        return time * std::exp2((kCentreKey - key) * perKey / 1200.0);
    };
    const double rising = seconds - delay;
    if (rising < attack) {
        return std::max(rising / attack, 0.0);
    }
    const double falling = rising - attack - scale(hold, holdPerKey);
    const double decibels =
        std::min(kSilentDecibels * std::max(falling, 0.0) / scale(decay, decayPerKey), sustain);
    return decibels >= kSilentDecibels ? 0 : std::pow(10.0, -decibels / 20);
}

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
    if (field(kStart) < field(kEnd) && field(kEnd) <= all.size() / unit) {
        const Bytes data = all.subspan(field(kStart) * unit, (field(kEnd) - field(kStart)) * unit);
        if (compressed) {
            result.samples = DecodeVorbis(data);
        } else {
            for (size_t offset = 0; offset < data.size(); offset += unit) {
                result.samples.push_back(LoadLittle<int16_t>(data, offset) / -static_cast<float>(INT16_MIN));
            }
        }
    }
    if (result.samples.empty() || field(kRate) < kLowestRate || field(kRate) > kHighestRate) {
        FailDamaged("its sample \"" + std::string(ToText(header.first(kNameSize))) + "\" cannot be read");
    }
    const size_t origin = compressed ? 0 : field(kStart);
    result.rate = static_cast<int>(field(kRate));
    result.loopEnd = std::min(field(kLoopEnd) - origin, result.samples.size());
    result.loopStart = std::min(field(kLoopStart) - origin, result.loopEnd);
    return result;
}

std::string CSoundFont::GetNotice() const {
    std::string notice;
    for (const std::string_view id : {"INAM", "ICOP", "ICMT"}) {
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
    if (index >= records.size() / size) {
        FailDamaged("its \"" + std::string(id) + "\" chunk is too short");
    }
    return records.subspan(index * size, size);
}

void CSoundFont::FailDamaged(const std::string& what) const {
    FailSoundSet(m_path + " is damaged: " + what);
}

}  // namespace tessavilan
