/*
 * Builds a SoundFont 2 file in memory out of nested byte strings, so that a SoundFont synthesizer
 * can play the workload's wave. The small helpers turn numbers and names into bytes, Chunk and
 * List put an id and a size in front of them, and the file is nested from the inside out, because
 * a header needs the finished length of its body. The preset tables refer to one another by index,
 * so adding a generator or a zone to one shifts the numbers in another.
 */
#include "sound_font.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/byte_order.h"
#include "workload.h"

namespace tessavilan {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kNameSize = 20;
constexpr size_t kZerosAfterSample = 46;
constexpr int kMonoSample = 1;

// Frequencies count in cents from 8.176 Hz, so 9500 gives 8.176 * 2^(9500 / 1200), about 1975 Hz.
constexpr int kCutoffCents = 9500;  // 2 kHz
constexpr int kResonanceCentibels = 30;
constexpr int kVibratoCents = 30;
constexpr int kVibratoRateCents = -700;  // 5.5 Hz
// Times count in 1200ths of a power of two: 2^(3600 / 1200) = 8 s.
constexpr int kReleaseTimecents = 3600;  // 8 s
constexpr int kLoopForEver = 1;

Bytes Join(std::initializer_list<Bytes> pieces) {
    Bytes all;
    for (const Bytes& piece : pieces) {
        all.insert(all.end(), piece.begin(), piece.end());
    }
    return all;
}

template <class Field>
Bytes Fields(std::initializer_list<int> values) {
    Bytes bytes;
    for (const int value : values) {
        // A negative value is stored as its two's complement, which a reader takes back as signed:
        // -700 becomes the word 64836.
        AppendLittle<Field>(bytes, static_cast<Field>(value));
    }
    return bytes;
}

constexpr auto Words = Fields<uint16_t>;
constexpr auto DoubleWords = Fields<uint32_t>;

// Fills up with zeros to the size, which must not be less than the text's length, or the copy runs
// past the end.
Bytes Text(std::string_view text, size_t size) {
    Bytes bytes(size);
    std::ranges::copy(text, bytes.begin());
    return bytes;
}

// The size counts the body without the eight bytes of id and size. RIFF wants a pad byte after an
// odd body and none is added here, so every body must have an even length, as those below do.
Bytes Chunk(std::string_view id, const Bytes& body) {
    return Join({Text(id, id.size()), DoubleWords({static_cast<int>(body.size())}), body});
}

Bytes List(std::string_view id, std::string_view kind, std::initializer_list<Bytes> chunks) {
    return Chunk(id, Join({Text(kind, kind.size()), Join(chunks)}));
}

Bytes Samples(const std::vector<float>& wave) {
    Bytes bytes;
    for (const float sample : wave) {
        AppendLittle<int16_t>(bytes, static_cast<int16_t>(std::lround(sample * INT16_MAX)));
    }
    // The added bytes are zeros. They count in the chunk's size but lie beyond the end that the
    // sample's header gives.
    bytes.resize(bytes.size() + kZerosAfterSample * sizeof(int16_t));
    return bytes;
}

// Each table ends with an entry that only marks its end. Preset, zone and instrument n belong together.
Bytes PresetTables(int waveLength) {
    const auto preset = [](std::string_view name, int number) {
        return Join({Text(name, kNameSize), Words({number, 0, number}), DoubleWords({0, 0, 0})});
    };
    const auto instrument = [](std::string_view name, int number) {
        return Join({Text(name, kNameSize), Words({number})});
    };
    const Bytes filter = Words({GEN_FILTERFC, kCutoffCents, GEN_FILTERQ, kResonanceCentibels});
    // The sample id must stay last in its zone, since readers ignore generators that follow it.
    const Bytes voice =
        Words({GEN_VIBLFOTOPITCH, kVibratoCents, GEN_VIBLFOFREQ, kVibratoRateCents, GEN_VOLENVRELEASE,
               kReleaseTimecents, GEN_SAMPLEMODE, kLoopForEver, GEN_SAMPLEID, 0});
    const auto countGenerators = [](const Bytes& bytes) { return static_cast<int>(bytes.size() / 4); };
    // At four bytes a generator, the filter has 2 and the voice 5. The first instrument's zone is
    // thus generators 0 to 6, the second's 7 to 11, and 12 marks the end.
    const int filteredEnd = countGenerators(filter) + countGenerators(voice);
    const Bytes noModulators = Words({0, 0, 0, 0, 0});
    // The word with the root key fills two fields of one byte, the key 57 and a pitch correction
    // of 0.
    const Bytes sample =
        Join({Text("Sawtooth", kNameSize), DoubleWords({0, waveLength, kWaveLoopStart, waveLength, kRate}),
              Words({kWaveRootKey, 0, kMonoSample})});

    return List(
        "LIST", "pdta",
        {Chunk("phdr", Join({preset("Filtered", 0), preset("Unfiltered", 1), preset("EOP", 2)})),
         Chunk("pbag", Words({0, 0, 1, 0, 2, 0})), Chunk("pmod", noModulators),
         Chunk("pgen", Words({GEN_INSTRUMENT, 0, GEN_INSTRUMENT, 1, 0, 0})),
         Chunk("inst", Join({instrument("Filtered", 0), instrument("Unfiltered", 1), instrument("EOI", 2)})),
         Chunk("ibag", Words({0, 0, filteredEnd, 0, filteredEnd + countGenerators(voice), 0})),
         Chunk("imod", noModulators), Chunk("igen", Join({filter, voice, voice, Words({0, 0})})),
         Chunk("shdr", Join({sample, Text("EOS", sample.size())}))});
}

}  // namespace

std::vector<uint8_t> BuildSoundFont() {
    const std::vector<float> wave = MakeWave();
    return List(
        "RIFF", "sfbk",
        {List("LIST", "INFO", {Chunk("ifil", Words({2, 1})), Chunk("INAM", Text("Bench", kNameSize))}),
         List("LIST", "sdta", {Chunk("smpl", Samples(wave))}), PresetTables(static_cast<int>(wave.size()))});
}

}  // namespace tessavilan
