// Writes a small corpus for each fuzz target, from the test sound set and what an instance saves:
//
//     fuzz_seeds FOLDER
//
// gives FOLDER/archive/..., FOLDER/midi_stream/... and so on, one folder for each target.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/midi.h"
#include "fuzz/fuzz_rig.h"
#include "platform/byte_order.h"
#include "platform/text.h"
#include "support/test_sound_set.h"

namespace tessavilan {
namespace {

using Bytes = std::vector<uint8_t>;

class CCorpus {
public:
    explicit CCorpus(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    // A file of the same name is replaced, so names must differ within one target. The stream is a
    // temporary and is closed by the end of the statement.
    void Add(std::string_view target, const std::string& name, std::span<const uint8_t> bytes) {
        const auto folder = m_folder / target;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary) << AsText(bytes);
    }

private:
    std::filesystem::path m_folder;
};

// Wave memory is read in pages of which only the start holds sound in the test set.
Bytes WithoutTrailingZeros(Bytes bytes) {
    // The search runs backwards, and base() of its result points just past the last byte that is
    // not zero: 5, 0, 7, 0, 0 becomes 5, 0, 7. If all bytes are zero, base() is the beginning and
    // the result is empty.
    const auto last = std::find_if(bytes.rbegin(), bytes.rend(), [](uint8_t byte) { return byte != 0; });
    bytes.erase(last.base(), bytes.end());
    return bytes;
}

// Makes a 16-bit stereo PCM file in memory, a 440 Hz sine with the same sample in both channels.
// The content chunks are built first, because the size of the outer chunk depends on them.
Bytes MakeWaveFile(uint32_t rate, int frames) {
    Bytes data;
    for (int frame = 0; frame < frames; ++frame) {
        const auto sample = static_cast<int16_t>(12000 * std::sin(2 * std::numbers::pi * 440 * frame / rate));
        for (int channel = 0; channel < 2; ++channel) {
            // Low byte first, as WAVE files store their samples.
            data.push_back(static_cast<uint8_t>(sample));
            data.push_back(static_cast<uint8_t>(sample >> 8));
        }
    }
    Bytes format(16);
    // The fields are the format (1 for PCM), the channels, the sample rate, the bytes per second,
    // the bytes per frame and the bits per sample. Two channels of two bytes make 4 bytes per
    // frame, so a rate of 22050 gives 88200 bytes per second.
    StoreLittle<uint16_t>(format, 0, 1);
    StoreLittle<uint16_t>(format, 2, 2);
    StoreLittle<uint32_t>(format, 4, rate);
    StoreLittle<uint32_t>(format, 8, rate * 4);
    StoreLittle<uint16_t>(format, 12, 4);
    StoreLittle<uint16_t>(format, 14, 16);

    Bytes file;
    // Appends tag, size and content to `file`, which serves as scratch space: each finished chunk
    // is copied into `form` and `file` is cleared. The content must not lie in `file` itself, as
    // the insertions may move its storage. No padding byte is written, which works because each
    // content here has an even length.
    const auto chunk = [&](std::string_view tag, std::span<const uint8_t> content) {
        file.insert(file.end(), tag.begin(), tag.end());
        Bytes size(4);
        StoreLittle<uint32_t>(size, 0, static_cast<uint32_t>(content.size()));
        file.insert(file.end(), size.begin(), size.end());
        file.insert(file.end(), content.begin(), content.end());
    };
    Bytes form{'W', 'A', 'V', 'E'};
    chunk("fmt ", format);
    form.insert(form.end(), file.begin(), file.end());
    file.clear();
    chunk("data", data);
    form.insert(form.end(), file.begin(), file.end());
    file.clear();
    // The size covers the WAVE tag and both inner chunks but not its own header: 3000 frames give
    // 4 + 24 + 12008 = 12036, and a file of 12044 bytes.
    chunk("RIFF", form);
    return file;
}

// Short performances: messages of three bytes, and render counts below 0x80.
std::vector<Bytes> MakeMidiStreams() {
    const auto cc = [](int channel, int controller, int value) {
        return Bytes{static_cast<uint8_t>(kMidiControlChange | channel), static_cast<uint8_t>(controller),
                     static_cast<uint8_t>(value)};
    };
    const auto join = [](std::initializer_list<Bytes> parts) {
        Bytes all;
        for (const Bytes& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    // Messages that MIDI defines as shorter, such as program change (0xC0) or clock (0xF8), are
    // filled up with zeros to three bytes. The first stream starts key 60, renders with count 3,
    // releases the key and renders with count 2. The others cover a bend range set to 24,
    // parameters chosen by controllers 99 and 98, a bank and program change on the tenth channel,
    // a release under a held pedal, and the extreme keys and velocities.
    return {
        {0x90, 60, 100, 0x03, 0x80, 60, 64, 0x02},
        join({cc(0, 101, 0), cc(0, 100, 0), cc(0, 6, 24), {0xE0, 0x7F, 0x7F, 0x90, 40, 127, 0x03}}),
        join({cc(1, 99, 1),
              cc(1, 98, 8),
              cc(1, 6, 127),
              cc(1, 99, 1),
              cc(1, 98, 0x20),
              cc(1, 6, 0),
              {0x91, 72, 90, 0x02}}),
        join({cc(9, 0, 0), cc(9, 32, 6), {0xC9, 0, 0, 0x99, 36, 120, 0x99, 38, 90, 0x03}}),
        join({cc(2, 0, 1),
              cc(2, 32, 0),
              {0xC2, 5, 0, 0xD2, 100, 0, 0x92, 50, 80, 0x01},
              cc(2, 64, 127),
              {0x82, 50, 0, 0x02},
              cc(2, 64, 0),
              cc(2, 121, 0),
              cc(2, 123, 0)}),
        join({{0x93, 0, 1, 0x93, 127, 127, 0xF8, 0, 0, 0xA3, 10, 10}, cc(3, 1, 127), cc(3, 11, 0), {0x03}}),
    };
}

int Generate(const std::filesystem::path& folder) {
    CCorpus corpus(folder);
    {
        CTestEnvironment environment;
        CTestSoundSet().Install(environment);
        corpus.Add("archive", "test_set", environment.Read(CTestSoundSet::kArchiveFile));
        std::string registry(AsText(environment.Read("registry.ini")));
        // Replaces the folder's path with a dot, so that the seed does not depend on where this
        // run kept its files. Each pass removes one occurrence, and the loop ends when none is
        // left.
        for (size_t at; (at = registry.find(environment.GetFolder())) != std::string::npos;) {
            registry.replace(at, environment.GetFolder().size(), ".");
        }
        corpus.Add("registry", "test_set", AsBytes(registry));
        {
            // The inner block matters: its end closes the instance, which writes the user files
            // that are read after it.
            CFuzzSynth synth;
            if (!synth.IsOpen()) {
                std::fprintf(stderr, "The test sound set did not open\n");
                // The archive and registry seeds are already written at this point and stay in the
                // folder.
                return 1;
            }
            CSynthAccess& access = synth.Access();
            corpus.Add("performance", "power_on", access.GetPerformanceImage());
            corpus.Add("tone_image", "templates", access.GetUserToneImage());
            corpus.Add("chorus_presets", "factory", access.GetChorusPresetImage());
            corpus.Add("reverb_presets", "factory", access.GetReverbPresetImage());
            corpus.Add("control_map", "normal", access.GetControlChangeMapImage());
            // Set after the normal map is saved and still in force when the instance closes, hence
            // the name of the options seed below.
            access.SetControlChangeMapPreset(2);
            corpus.Add("control_map", "logic", access.GetControlChangeMapImage());
            // Comes after the power-on image was taken, so the two performance seeds differ by
            // what the template changes.
            access.ApplyEnsembleTemplate(3, kSetNormal);
            corpus.Add("performance", "template_3", access.GetPerformanceImage());
        }
        corpus.Add("user_patch", "templates", environment.Read(CTestSoundSet::kUserPatchFile));
        corpus.Add("user_rhythm", "templates", environment.Read(CTestSoundSet::kUserRhythmFile));
        corpus.Add("user_options", "logic", environment.Read(CTestSoundSet::kUserOptionFile));
    }
    {
        // The first environment is gone by now, so only one exists at a time. This layout gives
        // each part of the sound set as a file of its own.
        CTestEnvironment environment;
        CTestSoundSet().InstallAsFiles(environment);
        corpus.Add("patch_image", "test_set", environment.Read("PATCH"));
        corpus.Add("rhythm_image", "test_set", environment.Read("RHYTHM"));
        corpus.Add("key_splits", "test_set", environment.Read("SPF"));
        corpus.Add("wave_params", "test_set", environment.Read("WPF"));
        corpus.Add("wave_memory", "test_set", WithoutTrailingZeros(environment.Read("ROM000")));
    }
    // About 0.14 seconds of sound; the next one lasts about 4 milliseconds, less than two periods
    // of the sine.
    corpus.Add("audition_wave", "22050", MakeWaveFile(22050, 3000));
    corpus.Add("audition_wave", "48000", MakeWaveFile(48000, 200));
    int index = 0;
    for (const Bytes& stream : MakeMidiStreams()) {
        // The six streams become stream_0 to stream_5, so a new one belongs at the end of the list
        // if the existing names are to keep their content.
        corpus.Add("midi_stream", Format("stream_%d", index++), stream);
    }
    return 0;
}

}  // namespace
}  // namespace tessavilan

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: fuzz_seeds FOLDER\n");
        // Exit code 2 means wrong arguments, while 1 from Generate means that the sound set did
        // not open.
        return 2;
    }
    return tessavilan::Generate(argv[1]);
}
