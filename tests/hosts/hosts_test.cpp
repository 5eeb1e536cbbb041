#include <gmock/gmock.h>
#include <sndfile.h>
#include <sys/wait.h>

#include "platform/text.h"
#include "support/audio_measures.h"
#include "support/test_display.h"
#include "support/test_sound_set.h"

namespace tessavilan {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::HasSubstr;

// 96 ticks a beat.
Bytes MakeMidiFile(int format, const std::vector<Bytes>& tracks) {
    Bytes file{'M', 'T',
               'h', 'd',
               0,   0,
               0,   6,
               0,   static_cast<uint8_t>(format),
               0,   static_cast<uint8_t>(tracks.size()),
               0,   96};
    for (const Bytes& track : tracks) {
        file.insert(file.end(), {'M', 'T', 'r', 'k', 0, 0, 0, static_cast<uint8_t>(track.size() + 4)});
        file.insert(file.end(), track.begin(), track.end());
        file.insert(file.end(), {0, 0xFF, 0x2F, 0});
    }
    return file;
}

// Without reverb: keys 69, 76 and 57 on beats 1, 3 and 5, each for a beat.
const Bytes kThreeNotes = {0,  0xB0, 91, 0,  96, 0x90, 69, 100, 96, 69,   0,  96,
                           76, 100,  96, 76, 0,  96,   57, 100, 96, 0x80, 57, 0};

class HostsTest : public testing::Test {
protected:
    HostsTest() { CTestSoundSet().Install(m_environment); }

    // In the environment's folder; returns the exit code.
    int Run(const std::string& command) {
        const int status =
            std::system(("cd '" + m_environment.GetFolder() + "' && " + command + " 2>errors").c_str());
        m_errors = AsText(m_environment.Read("errors"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void ReadOutput() {
        m_format = {};
        SNDFILE* file = sf_open(m_environment.PathOf("out.wav").c_str(), SFM_READ, &m_format);
        ASSERT_NE(file, nullptr);
        std::vector<float> frames(m_format.frames * m_format.channels);
        sf_readf_float(file, frames.data(), m_format.frames);
        sf_close(file);
        m_left = TakeChannel(frames, 0, m_format.channels);
    }

    // An event takes effect at the start of a block, which is under 3 ms from its time.
    void ExpectNote(int key, double from, double to) {
        const double rate = m_format.samplerate;
        const auto onset = FindOnset(SliceSeconds(m_left, rate, from - 0.1, to), 1e-4);
        ASSERT_TRUE(onset) << key;
        EXPECT_NEAR(*onset / rate, 0.1, 0.004) << key;
        const double frequency = MeasureFrequency(SliceSeconds(m_left, rate, from + 0.02, to - 0.02), rate);
        EXPECT_NEAR(CentsBetween(frequency, KeyToFrequency(key)), 0, 1) << key;
        EXPECT_LT(MeasurePeak(SliceSeconds(m_left, rate, to + 0.1, to + 0.15)), 1e-4) << key;
    }

    const std::string m_render = "'" TRIAL_HOST_PATH "' render ";
    CTestEnvironment m_environment;
    std::string m_errors;
    SF_INFO m_format{};
    std::vector<float> m_left;
};

TEST_F(HostsTest, ArdourAcceptsThePluginAndPlaysTheRightPitchesAtTheRightTimes) {
    m_environment.Write("in.mid", MakeMidiFile(0, {kThreeNotes}));
    ASSERT_EQ(Run("'" SCRIPT_FOLDER "/ardour_render.sh' '" PLUGIN_PATH "' in.mid \"$PWD/out.wav\" 4"), 0)
        << m_errors;
    ReadOutput();
    EXPECT_EQ(m_format.channels, 8);
    ExpectNote(69, 0.5, 1.0);
    ExpectNote(76, 1.5, 2.0);
    ExpectNote(57, 2.5, 3.0);
}

// xdotool words that click the editor; EDITOR stands for its window.
std::string Click(const char* where, int count = 1) {
    return Format(" mousemove --window EDITOR %s sleep 0.3 click --repeat %d --delay 60 1 sleep 1", where,
                  count);
}

// Names part 1's tone in the Enter Name dialog and stores it as the first user tone, which the last instance
// writes to the user patch file when it closes.
const std::string kRenameAndStore = Click("130 18", 2) +
                                    " type --args 1 --delay 60 'My Flute' key Return sleep 0.5" +
                                    Click("510 17") + Click("433 77") + " key Down Return sleep 1 key Return";

TEST_F(HostsTest, InsideArdourTheEditorTakesClicksAndKeys) {
    const std::string enterVolume = Click("270 22", 2) + " key 6 4 Return sleep 0.5";
    ASSERT_EQ(Run("'" SCRIPT_FOLDER "/ardour_edit.sh' '" PLUGIN_PATH "'" + enterVolume + kRenameAndStore +
                  " >value"),
              0)
        << m_errors;
    EXPECT_EQ(AsText(m_environment.Read("value")), "0.5\n");
    EXPECT_NE(AsText(m_environment.Read(CTestSoundSet::kUserPatchFile)).find("My Flute"), std::string::npos);
}

// Qtractor quits while a second Enter Name dialog is open, half typed: the dialog goes with the editor, and
// the instance still closes as it should, writing what was stored.
TEST_F(HostsTest, InsideQtractorTheEditorTakesKeysAndClosesWithADialogOpen) {
    const std::string startRenaming = Click("130 18", 2) + " type --args 1 --delay 60 'Half'";
    ASSERT_EQ(Run("'" SCRIPT_FOLDER "/qtractor_edit.sh' '" PLUGIN_PATH "' '" MUTE_SEQUENCER_PATH "'" +
                  kRenameAndStore + startRenaming),
              0)
        << m_errors;
    const std::string tones(AsText(m_environment.Read(CTestSoundSet::kUserPatchFile)));
    EXPECT_NE(tones.find("My Flute"), std::string::npos);
    EXPECT_EQ(tones.find("Half"), std::string::npos);
}

TEST_F(HostsTest, TheTrialHostShowsTheEditorUntilItIsInterrupted) {
    EXPECT_GT(Run("env -u DISPLAY '" TRIAL_HOST_PATH "' edit"), 0);
    EXPECT_THAT(m_errors, HasSubstr("display"));

    const CTestDisplay display;
    m_environment.Write("in.mid", MakeMidiFile(0, {kThreeNotes}));
    // However long a busy machine takes to show it, up to a minute.
    ASSERT_EQ(Run("{ '" TRIAL_HOST_PATH "' edit in.mid & for try in $(seq 600); do"
                  " xwininfo -name Tessavilan -children >windows 2>/dev/null && grep -qF 705x586+0+0 windows "
                  "&& break;"
                  " sleep 0.1; done; kill $!; wait $!; }"),
              0)
        << m_errors;
    EXPECT_THAT(std::string(AsText(m_environment.Read("windows"))), HasSubstr("705x586+0+0"));
}

TEST_F(HostsTest, TheTrialHostFollowsTempoChangesAtAnyRateAndBlock) {
    // From beat 2 on, a beat takes a second instead of half.
    m_environment.Write("in.mid",
                        MakeMidiFile(1, {{0x81, 0x40, 0xFF, 0x51, 3, 0x0F, 0x42, 0x40}, kThreeNotes}));
    const struct {
        const char* options;
        int rate;
        int channels;
    } cases[] = {{"", 44100, 2},
                 {"--rate 96000 --block 100 --all-outputs --plugin '" PLUGIN_PATH "'", 96000, 8}};
    for (const auto& c : cases) {
        ASSERT_EQ(Run(m_render + "in.mid out.wav " + c.options), 0) << m_errors;
        ReadOutput();
        EXPECT_EQ(m_format.samplerate, c.rate);
        EXPECT_EQ(m_format.channels, c.channels);
        ExpectNote(69, 0.5, 1.0);
        ExpectNote(76, 2.0, 3.0);
        ExpectNote(57, 4.0, 5.0);
    }
}

TEST_F(HostsTest, TheTrialHostReleasesWhatASongLeavesHeldAndKeepsTheTail) {
    m_environment.Write("in.mid", MakeMidiFile(0, {{0, 0xB0, 64, 127, 0, 0x90, 69, 100, 96, 0xB0, 1, 0}}));
    ASSERT_EQ(Run(m_render + "in.mid out.wav"), 0) << m_errors;
    ReadOutput();
    EXPECT_GT(MeasurePeak(SliceSeconds(m_left, 44100, 0.8, 1.0)), 1e-4);
    EXPECT_LT(MeasurePeak(Signal(m_left).last(44100)), 1e-4);
    EXPECT_LT(m_left.size(), 15u * 44100);
}

TEST_F(HostsTest, TheTrialHostExplainsItselfAndCountsUpOnlyOnATerminal) {
    ASSERT_EQ(Run(m_render + "--help >help"), 0);
    for (const char* option : {"IN.mid", "OUT.wav", "--plugin", "--rate", "--block", "--all-outputs"}) {
        EXPECT_THAT(std::string(AsText(m_environment.Read("help"))), HasSubstr(option));
    }

    m_environment.Write("in.mid", MakeMidiFile(0, {kThreeNotes}));
    ASSERT_EQ(Run(m_render + "in.mid out.wav"), 0) << m_errors;
    EXPECT_EQ(m_errors, "");
    // script(1) gives the host a terminal, and copies what reaches it.
    ASSERT_EQ(Run("script -qec \"" + m_render + "in.mid out.wav\" /dev/null >terminal"), 0) << m_errors;
    const std::string terminal(AsText(m_environment.Read("terminal")));
    EXPECT_THAT(terminal, HasSubstr("\rRendering   0%"));
    EXPECT_THAT(terminal, HasSubstr("\rRendering 100%\r\x1b[K"));
}

TEST_F(HostsTest, TheTrialHostSaysWhatIsWrongWithItsInput) {
    const Bytes song = MakeMidiFile(0, {kThreeNotes});
    m_environment.Write("in.mid", song);
    m_environment.Write("short.mid", std::span(song).first(song.size() - 6));
    m_environment.Write("two.mid", MakeMidiFile(2, {kThreeNotes}));
    m_environment.Write("damaged.mid", MakeMidiFile(0, {{0, 69, 100}}));
    const std::pair<const char*, const char*> cases[] = {
        {"none.mid out.wav", "none.mid: it was not found"},
        {"base.dat out.wav", "not a standard MIDI file"},
        {"short.mid out.wav", "cut short"},
        {"two.mid out.wav", "format"},
        {"damaged.mid out.wav", "cannot read damaged.mid"},
        {"in.mid none/out.wav", "cannot write none/out.wav"},
        {"in.mid out.wav --rate 22050", "--rate"},
        {"in.mid out.wav --plugin in.mid", "in.mid"},
    };
    for (const auto& [arguments, complaint] : cases) {
        EXPECT_GT(Run(m_render + arguments), 0) << arguments;
        EXPECT_THAT(m_errors, HasSubstr(complaint));
    }
    EXPECT_GT(Run("TESSAVILAN_REGISTRY=none " + m_render + "in.mid out.wav"), 0);
    EXPECT_THAT(m_errors, HasSubstr("Can not open registry."));
    EXPECT_THAT(m_errors, HasSubstr("scripts/run installs the sound data"));
    EXPECT_TRUE(m_environment.Read("out.wav").empty());
}

}  // namespace
}  // namespace tessavilan
