#include <gmock/gmock.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "engine/ensemble_audition.h"
#include "engine/wave_file.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "score/rendition.h"
#include "soundset/equaliser.h"
#include "soundset/home.h"
#include "support/audio_measures.h"
#include "support/test_engine.h"

namespace tessavilan {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr char kKey[] = "Software\\ZIVRON\\Tessavilan VST";

// Neither clipped nor whispered.
constexpr double kLoudestPeak = -1, kFaintestPeak = -12;
constexpr double kWidestLoudnessSpread = 3;  // LU

std::vector<float> ReadFloatWave(const std::string& path, SF_INFO& format) {
    format = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &format);
    if (file == nullptr) {
        return {};
    }
    std::vector<float> frames(format.frames * format.channels);
    sf_readf_float(file, frames.data(), format.frames);
    sf_close(file);
    return frames;
}

// Of either channel, in steps of 16-bit samples.
int PeakOf(const StereoRecording& recording) {
    int peak = 0;
    for (const auto& [left, right] : recording.frames) {
        peak = std::max({peak, std::abs(left), std::abs(right)});
    }
    return peak;
}

// The integrated loudness of ITU-R BS.1770, in LUFS: the K-weighted power of 400 ms blocks that overlap by
// three quarters, gated at -70 LUFS and then at 10 LU below the mean of the blocks that passed.
double MeasureIntegratedLoudness(const StereoRecording& recording) {
    constexpr size_t kBlock = 17640, kHop = kBlock / 4;
    std::vector<double> power(recording.frames.size());
    for (const auto channel : {&StereoRecording::Frame::left, &StereoRecording::Frame::right}) {
        Samples samples;
        for (const StereoRecording::Frame& frame : recording.frames) {
            samples.push_back(frame.*channel / 32768.0f);
        }
        ApplyBand(samples, {Band::Kind::HighShelf, 1500, 4});
        ApplyBand(samples, {Band::Kind::HighPass, 38, 0, 0.5});
        for (size_t i = 0; i < samples.size(); ++i) {
            power[i] += samples[i] * samples[i];
        }
    }
    std::vector<double> blocks;
    for (size_t at = 0; at + kBlock <= power.size(); at += kHop) {
        blocks.push_back(std::accumulate(power.begin() + at, power.begin() + at + kBlock, 0.0) / kBlock);
    }
    const auto toLufs = [](double mean) { return -0.691 + 10 * std::log10(mean); };
    const auto gatedMean = [&](double gate) {
        double sum = 0;
        size_t count = 0;
        for (const double block : blocks) {
            if (toLufs(block) > gate) {
                sum += block;
                ++count;
            }
        }
        return count == 0 ? 0.0 : sum / count;
    };
    return toLufs(gatedMean(toLufs(gatedMean(-70)) - 10));
}

// The first run installs everything; the second finds it there and must leave the user's own changes alone.
// Its steps stand out in bold only on a terminal.
TEST(Installation, InstallsEverythingForTheUserAndASecondRunKeepsTheUsersOwn) {
    fs::remove_all(Home::kFolder);
    fs::create_directories(Home::kFolder);
    const std::string log = std::string(Home::kFolder) + "/run.log";
    ASSERT_EQ(Home::RunScript("", log), 0) << ReadText(log);
    EXPECT_THAT(ReadText(log), testing::ContainsRegex("(^|\n)Installing\n"));
    EXPECT_THAT(ReadText(log), testing::Not(HasSubstr("\x1b[")));

    Home::UseRegistry();
    const std::string data = Home::kData;
    EXPECT_TRUE(fs::is_regular_file(Home::kPlugin));
    EXPECT_EQ(ReadRegistryString(kKey, "BaseDataFile"), data + "/base.dat");
    EXPECT_EQ(ReadRegistryString(kKey, "InstallPath"), data);
    for (const char* name : {"BaseDataFile", "HelpIndex"}) {
        EXPECT_TRUE(fs::is_regular_file(ReadRegistryString(kKey, name))) << name;
    }
    for (const char* name : {"UserPatch", "UserRhythm", "UserChorus", "UserReverb", "UserOption"}) {
        EXPECT_THAT(ReadRegistryString(kKey, name), testing::StartsWith(data + "/user/")) << name;
    }
    EXPECT_THAT(ReadText(data + "/base-licence.txt"), HasSubstr("MIT"));

    // The audition player's form: RIFF WAVE, 16-bit stereo. It plays full scale at -1.7 dB. Auditioned one
    // after another, the examples sound about equally loud.
    std::vector<double> loudness;
    for (int example = 0; example < 14; ++example) {
        const std::string path = data + Format("/stl%03d.trs", example);
        const std::optional<StereoRecording> recording = ParseWaveFile(ReadBytes(path));
        ASSERT_TRUE(recording) << path;
        EXPECT_EQ(recording->rate, 44100u) << path;
        const double seconds = static_cast<double>(recording->frames.size()) / recording->rate;
        EXPECT_GE(seconds, 10) << path;
        EXPECT_LE(seconds, 23) << path;
        const double decibels = ToDecibels(PeakOf(*recording) / 32768.0);
        EXPECT_GE(decibels, kFaintestPeak) << path;
        EXPECT_LE(decibels, kLoudestPeak) << path;
        loudness.push_back(MeasureIntegratedLoudness(*recording));
    }
    EXPECT_LE(std::ranges::max(loudness) - std::ranges::min(loudness), kWidestLoudnessSpread)
        << testing::PrintToString(loudness);

    SF_INFO format;
    const std::vector<float> demo = ReadFloatWave(BUILD_FOLDER "/demo.wav", format);
    ASSERT_EQ(format.channels, 2);
    EXPECT_NEAR(static_cast<double>(format.frames) / format.samplerate, 60, 10);
    EXPECT_GE(ToDecibels(MeasurePeak(demo)), kFaintestPeak);
    EXPECT_LE(ToDecibels(MeasurePeak(demo)), kLoudestPeak);

    // The user changes a value and keeps a note in the file; the instrument has written the user's files.
    const std::string mine = std::string(Home::kFolder) + "/mine.dat";
    std::string registry = ReadText(Home::kRegistry);
    const size_t option = registry.find("UserOption=");
    ASSERT_NE(option, std::string::npos);
    registry.replace(option, registry.find('\n', option) - option, "UserOption=\"" + mine + "\"");
    registry = "; my own note\n" + registry;
    { std::ofstream(Home::kRegistry, std::ios::binary) << registry; }
    const std::vector<uint8_t> tones = ReadBytes(ReadRegistryString(kKey, "UserPatch"));
    EXPECT_EQ(tones.size(), 232862u);

    ASSERT_EQ(Home::RunScript("", log, true), 0) << ReadText(log);
    EXPECT_THAT(ReadText(log), HasSubstr("\x1b[1mInstalling\x1b[0m"));
    EXPECT_THAT(ReadText(log), testing::Not(HasSubstr("Making the sound set")));
    EXPECT_THAT(ReadText(log), testing::Not(HasSubstr("Recording the example")));
    EXPECT_THAT(ReadText(Home::kRegistry), testing::StartsWith("; my own note\n"));
    EXPECT_EQ(ReadRegistryString(kKey, "UserOption"), mine);
    EXPECT_EQ(ReadBytes(ReadRegistryString(kKey, "UserPatch")), tones);
}

// The style window's audition button, on the examples that the set-up recorded: each plays whole, into the
// first bus, at the level of its file.
TEST(Installation, TheStyleWindowPlaysEveryExampleThatWasRecorded) {
    constexpr float kSampleScale = 0.000025f;  // of the player: full scale comes out at -1.7 dB
    Home::UseRegistry();
    CTestEngine engine;
    ASSERT_TRUE(engine.IsOpen());
    CEnsembleAudition audition;
    audition.Init(engine.Dsp());
    ASSERT_TRUE(audition.ReadInstallPath(kKey));
    const MixBlock bus = engine.Dsp().GetOutputStage().GetBus(0);
    for (int example = 0; example < CEnsembleAudition::kExampleCount; ++example) {
        const std::string path = std::string(Home::kData) + "/" + CEnsembleAudition::GetFileName(example);
        const std::optional<StereoRecording> recording = ParseWaveFile(ReadBytes(path));
        ASSERT_TRUE(recording) << path;

        ASSERT_TRUE(audition.Play(example)) << path;
        size_t frames = 0;
        float peak = 0;
        while (audition.IsPlaying()) {
            std::fill(bus.begin(), bus.end(), MixFrame{});
            audition.MixBlock();
            for (const MixFrame& frame : bus) {
                peak = std::max({peak, std::abs(frame.left), std::abs(frame.right)});
            }
            frames += bus.size();
        }
        const double played = static_cast<double>(frames) / engine.Dsp().GetInternalRate();
        EXPECT_NEAR(played, static_cast<double>(recording->frames.size()) / recording->rate, 0.01) << path;
        EXPECT_NEAR(ToDecibels(peak), ToDecibels(PeakOf(*recording) * kSampleScale), 0.5) << path;
    }
}

// The first thing a new user hears loses no note to the polyphony limit, at any internal rate, and still has
// its tutti: at each note on the waves that the note needs are free, and at the climax most of the limit
// sounds.
TEST(Installation, TheDemoStealsNoNoteAndItsTuttiFillsThePolyphony) {
    Home::UseRegistry();
    std::string error;
    const std::optional<Score> score = ReadScore(SOURCE_FOLDER "/resources/demo.score", error);
    ASSERT_TRUE(score) << error;
    const Rendition rendition = Interpret(*score);
    for (const int hostRate : {44100, 48000}) {
        CTestEngine engine(hostRate);
        ASSERT_TRUE(engine.IsOpen());
        CSynthEngine& synth = engine.Synth();
        const int limit = synth.GetSystem().GetMaxVoices();
        const double blockSeconds = static_cast<double>(kBlockFrames) / engine.Dsp().GetInternalRate();

        int block = 0, stolen = 0, peak = 0;
        for (const RenditionEvent& event : rendition.events) {
            for (; (block + 1) * blockSeconds <= rendition.GetSeconds(event.tick); ++block) {
                engine.RunBlock();
                peak = std::max(peak, limit - synth.GetFreeVoiceCount());
            }
            const int channel = event.status & 0x0F;
            if ((event.status & 0xF0) == kMidiNoteOn && event.data2 > 0) {
                const int need = engine.Part(channel).RequiredVoice(event.data1, event.data2);
                if (need > synth.GetFreeVoiceCount()) {
                    ++stolen;
                    ADD_FAILURE() << hostRate << " Hz: a note of " << need << " waves on channel "
                                  << channel + 1 << " at " << rendition.GetSeconds(event.tick) << " s finds "
                                  << synth.GetFreeVoiceCount() << " free";
                }
            }
            engine.Send(event.status, event.data1, event.data2);
        }
        EXPECT_EQ(stolen, 0) << hostRate;
        EXPECT_GE(peak, limit * 3 / 4) << hostRate;
    }
}

TEST(Installation, RendersAGivenSongBesideTheDemo) {
    const std::string song = std::string(Home::kFolder) + "/tune.mid";
    const std::string log = std::string(Home::kFolder) + "/song.log";
    ASSERT_EQ(std::system(("'" BUILD_FOLDER "/tessavilan-score' midi '" SOURCE_FOLDER
                           "/resources/phrases/459_flute.score' '" +
                           song + "'")
                              .c_str()),
              0);
    ASSERT_EQ(Home::RunScript("'" + song + "'", log), 0) << ReadText(log);
    SF_INFO format;
    const std::vector<float> tune = ReadFloatWave(BUILD_FOLDER "/tune.wav", format);
    EXPECT_GT(MeasurePeak(tune), 0.01);
    EXPECT_NE(Home::RunScript("no-such.mid", log), 0);
    EXPECT_THAT(ReadText(log), HasSubstr("no such file"));
}

}  // namespace
}  // namespace tessavilan
