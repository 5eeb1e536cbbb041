/*
 * Synthesizes a small sound set with known pitches and levels, so that tests need no recorded
 * data. The constructor fills wave group 0, the preset tones and the rhythm sets, which a test may
 * then alter. Installing writes them to the environment's folder, as one archive or as separate
 * files, and enters the paths in the registry, so alterations must come before it.
 */
#include "support/test_sound_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "formats/archive_writer.h"
#include "formats/table_writers.h"
#include "platform/byte_order.h"
#include "platform/text.h"
#include "tonedata/tone_table.h"

namespace tessavilan {
namespace {

constexpr int kRate = 44100;

// A tenth of a second holds whole periods of every A.
constexpr size_t kLoopLength = kRate / 10;

// A zone reaches from just above the previous zone's top key to its own, and its wave sounds at
// its true frequency on the root key.
struct Zone {
    uint8_t topKey;
    int rootKey;
    double frequency;
};
// Keys 0 to 56, 57 to 80 and 81 to 127. In the 4,410 samples of a loop the three waves have 11, 44
// and 176 periods, so each joins its own start without a step.
constexpr Zone kZones[] = {{56, 45, 110}, {80, 69, 440}, {127, 93, 1760}};

// Harmonic n has 1/n of the level, which makes a saw out of many and a plain sine out of one.
std::vector<float> Harmonics(double frequency, int count, double level, size_t length) {
    std::vector<float> samples(length);
    for (int harmonic = 1; harmonic <= count; ++harmonic) {
        const double step = 2 * std::numbers::pi * harmonic * frequency / kRate;
        for (size_t i = 0; i < length; ++i) {
            samples[i] += static_cast<float>(level / harmonic * std::sin(step * static_cast<double>(i)));
        }
    }
    return samples;
}

EncodedWave Sine(double frequency) {
    return EncodeLoopedWave(Harmonics(frequency, 1, CTestSoundSet::kSineLevel, kLoopLength), 0).value();
}

EncodedWave Saw(double frequency) {
    // Keeps the harmonics below 11 kHz, half of what the rate can carry. 110 and 440 Hz get all
    // 24, while 1,760 Hz gets 6, up to 10,560 Hz.
    const int count = std::min(24, static_cast<int>(11000 / frequency));
    return EncodeLoopedWave(Harmonics(frequency, count, CTestSoundSet::kSawLevel, kLoopLength), 0).value();
}

EncodedWave OneShot(double frequency) {
    // This length need not hold whole periods, as the wave does not loop.
    const size_t length = static_cast<size_t>(kRate * CTestSoundSet::kOneShotSeconds);
    return EncodeOneShotWave(Harmonics(frequency, 1, CTestSoundSet::kSineLevel, length));
}

// Only the paths are entered here; the user files themselves are not written.
void NameUserFiles(CTestEnvironment& environment) {
    environment.SetString("UserPatch", environment.PathOf(CTestSoundSet::kUserPatchFile));
    environment.SetString("UserRhythm", environment.PathOf(CTestSoundSet::kUserRhythmFile));
    environment.SetString("UserChorus", environment.PathOf(CTestSoundSet::kUserChorusFile));
    environment.SetString("UserReverb", environment.PathOf(CTestSoundSet::kUserReverbFile));
    environment.SetString("UserOption", environment.PathOf(CTestSoundSet::kUserOptionFile));
    environment.SetString("InstallPath", environment.GetFolder());
}

}  // namespace

CTestSoundSet::CTestSoundSet() {
    // The order of the makers is the order of the maps in the group, and wave numbers such as
    // kSawWave depend on it. Each map gets three waves, one for each zone.
    for (const auto makeWave : {Sine, Saw, OneShot}) {
        KeySplitMap map;
        for (const Zone& zone : kZones) {
            map.push_back(
                {zone.topKey, Group().AddWave(makeWave(zone.frequency), {zone.rootKey, 0, kRate}).value()});
        }
        Group().AddMap(map);
    }

    m_tones.Create(kPresetToneCount);
    for (int index = 0; index < kPresetToneCount; ++index) {
        CPatch& tone = Tone(index);
        tone.common.SetName(Format("Tone %d", index));
        // Tones flagged in the table get one more partial, with the saw, which sets it apart from
        // a sine by its harmonics.
        if (kToneTable[index].modFade) {
            tone.partialRange.SetPartialSwitch(2, true);
            tone.partials[2].SetWaveNumberL(kSawWave);
        }
    }

    m_rhythmSets.Create(kPresetRhythmSetCount);
    for (int index = 0; index < kPresetRhythmSetCount; ++index) {
        CRhythmSet& set = RhythmSet(index);
        set.common.SetName(Format("Set %d", index));
        for (int note = CRhythmSet::kFirstNote; note <= CRhythmSet::kLastNote; ++note) {
            set.KeyOfNote(note).SetName(Format("Key %d", note));
            set.KeyOfNote(note).SetSourceKey(note);
        }
    }
}

CPatch& CTestSoundSet::Tone(int bankKey, int program) {
    for (int index = 0; index < kPresetToneCount; ++index) {
        if (kToneTable[index].bankKey == bankKey && kToneTable[index].program == program) {
            return Tone(index);
        }
    }
    // The test fails but goes on, with tone 0 standing in so that the reference is valid.
    ADD_FAILURE() << "bank " << bankKey << " has no preset tone " << program;
    return Tone(0);
}

CWaveGroupWriter& CTestSoundSet::Group(int index) {
    // Asking for a new index adds the groups up to it, empty ones included. Growing may move them,
    // so a reference from an earlier call must not be used after that.
    m_groups.resize(std::max<size_t>(m_groups.size(), index + 1));
    return m_groups[index];
}

void CTestSoundSet::Install(CTestEnvironment& environment) const {
    environment.SetString(
        "BaseDataFile",
        environment.Write(kArchiveFile, BuildArchive(m_tones, m_rhythmSets, m_groups).value()));
    NameUserFiles(environment);
}

void CTestSoundSet::WriteEnsembleExample(const CTestEnvironment& environment, int index, int16_t sample) {
    constexpr uint32_t kFrames = kRate;
    // One second of stereo at 16 bits, four bytes a frame: 176,400 bytes.
    constexpr uint32_t kDataSize = kFrames * 4;
    std::vector<uint8_t> file;
    const auto append = [&](std::string_view tag, std::initializer_list<uint32_t> words) {
        std::ranges::copy(tag, std::back_inserter(file));
        for (const uint32_t word : words) {
            AppendLittle<uint32_t>(file, word);
        }
    };
    // The RIFF size leaves out its own tag and size field, so it is the 44 header bytes less 8,
    // plus the data.
    append("RIFF", {36 + kDataSize});
    // Two of the words pack a pair of 16-bit fields, low half first: 0x00020001 is PCM with 2
    // channels, and 0x00100004 is 4 bytes a frame with 16 bits a sample. The data size doubles as
    // the byte rate because the sound lasts exactly one second.
    append("WAVEfmt ", {16, 0x00020001, kRate, kDataSize, 0x00100004});
    append("data", {kDataSize});
    for (uint32_t i = 0; i < 2 * kFrames; ++i) {
        AppendLittle<int16_t>(file, sample);
    }
    environment.Write(Format("stl%03d.trs", index), file);
}

void CTestSoundSet::InstallAsFiles(CTestEnvironment& environment) const {
    const auto install = [&](const std::string& name, std::span<const uint8_t> bytes) {
        environment.SetString(name, environment.Write(name, bytes));
    };
    // Drops the entry an earlier Install may have made, so that the registry names the separate
    // files alone.
    environment.RemoveValue("BaseDataFile");
    install("PATCH", m_tones.SaveToMem(0, m_tones.GetCount()).value());
    install("RHYTHM", m_rhythmSets.SaveToMem(0, m_rhythmSets.GetCount()).value());
    for (unsigned index = 0; index < m_groups.size(); ++index) {
        const CWaveGroupWriter& group = m_groups[index];
        // Group 0 has no suffix. The others are numbered in decimal here but in hexadecimal in the
        // page names, so group 10 has SPF10 and WPF10 beside ROM000_0A.
        const std::string number = index == 0 ? "" : Format("%02u", index);
        install("SPF" + number, BuildKeySplitImage(group.GetMaps()));
        install("WPF" + number, BuildWaveParamImage(group.GetRecords()));
        // Pages count from 0 within each group, and only whole pages are written.
        for (unsigned page = 0; page < group.GetMemory().size() / kWavePageSize; ++page) {
            install(index == 0 ? Format("ROM%03X", page) : Format("ROM%03X_%02X", page, index),
                    group.GetMemory().subspan(page * kWavePageSize, kWavePageSize));
        }
    }
    NameUserFiles(environment);
}

}  // namespace tessavilan
