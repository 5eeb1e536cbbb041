/*
 * Drives instances through the calls a host makes and checks what comes back: their identity, the
 * one parameter, the program, the MIDI sent for panel changes, and the handling of sound data that
 * instances share. Small helpers turn numbered opcodes into dispatches and a played note into a
 * yes or no. The environment's settings and files are state that loading reads, so tests arrange
 * them before making an instance and look at the user files after closing it or after a failed
 * start.
 */
#include <gmock/gmock.h>

#include <thread>
#include <vector>

#include "plugin_fixture.h"
#include "support/audio_measures.h"

namespace tessavilan {
namespace {

using InstanceTest = PluginTest;
using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;

// Opcodes are numbers here, as a host has them. The buffer arrives full of rubbish.
std::string AskText(CHostedPlugin& plugin, int opcode, int index = 0) {
    // Since the result is cut at the first null, text that the plugin ends properly comes back
    // alone, while a buffer it never touched comes back as 64 '#'.
    std::string buffer(64, '#');
    plugin.Dispatch(static_cast<EffectOpcode>(opcode), index, 0, buffer.data());
    return buffer.c_str();
}

// The text is taken by value because the dispatch wants a writable pointer; the copy lives until
// the call returns.
intptr_t Tell(CHostedPlugin& plugin, int opcode, std::string text) {
    return plugin.Dispatch(static_cast<EffectOpcode>(opcode), 0, 0, text.data());
}

// Changes the instance it asks about: the note gets no release, so it is still held when the next
// call strikes it again. Just the first output is measured.
bool Sounds(CHostedPlugin& plugin) {
    plugin.QueueMidi({0x90, 69, 100});
    plugin.Process(512);
    return MeasurePeak(plugin.GetOutput(0)) > 0.01;
}

TEST_F(InstanceTest, IntroducesItself) {
    const auto plugin = Load();
    const AEffect& effect = plugin->GetEffect();
    EXPECT_EQ(effect.magic, 0x56737450);
    EXPECT_EQ(effect.uniqueId, 0x54515453);
    EXPECT_EQ(effect.flags, 0x111);
    EXPECT_THAT(
        (std::array{effect.inputCount, effect.outputCount, effect.programCount, effect.parameterCount}),
        ElementsAre(0, 8, 1, 1));
    EXPECT_EQ(AskText(*plugin, 45), "Tessavilan");
    EXPECT_EQ(AskText(*plugin, 47), "ZIVRON");
    EXPECT_EQ(AskText(*plugin, 48), "RE Dozuruvu Dezezizevev");
    // The joined text is empty only if each of the three calls ended its buffer at the first
    // character; an ignored one would add 64 '#'.
    EXPECT_EQ(AskText(*plugin, 6) + AskText(*plugin, 7) + AskText(*plugin, 8), "");
    EXPECT_EQ(Tell(*plugin, 49, ""), 1);
    EXPECT_EQ(Tell(*plugin, 51, "receiveVstEvents"), 1);
    EXPECT_EQ(Tell(*plugin, 51, "receiveVstMidiEvent"), 1);
    EXPECT_EQ(Tell(*plugin, 51, "sendVstMidiEvent"), -1);
    EXPECT_EQ(Tell(*plugin, 23, "the state as a chunk"), 0);

    // Runs one step past both ends. For -1 and 8 the call must return 0 and leave the pin as it
    // was; for 0 the label is "Tessavilan 1" and the flags go from 0x10 to 0x13, so the bit
    // already there is kept.
    for (int index = -1; index <= 8; ++index) {
        VstPinProperties pin{.flags = 0x10};
        const bool exists = index >= 0 && index < 8;
        EXPECT_EQ(plugin->Dispatch(EffectOpcode::GetOutputProperties, index, 0, &pin), exists);
        EXPECT_EQ(pin.label, exists ? "Tessavilan " + std::to_string(index + 1) : "");
        EXPECT_EQ(pin.flags, exists ? 0x13 : 0x10);
    }
}

TEST_F(InstanceTest, AHostOfVersionZeroGetsNoInstanceFromEitherExport) {
    const CSharedLibrary library(PLUGIN_PATH);
    ASSERT_NE(library.FindExport("main"), nullptr);
    // Both names lead to the same address, so calling one of them below tests both.
    EXPECT_EQ(library.FindExport("main"), library.FindExport("VSTPluginMain"));
    const auto entry = reinterpret_cast<VstEntry>(library.FindExport("main"));
    EXPECT_EQ(entry([](AEffect*, HostOpcode, int32_t, intptr_t, void*, float) { return intptr_t{0}; }),
              nullptr);
}

TEST_F(InstanceTest, OnlyADwordOfZeroTakesTheParameterAway) {
    m_environment.SetDword("VstAutomation", 0);
    // The instance is a temporary, closed at the end of this statement, so the next load meets the
    // changed setting afresh.
    EXPECT_EQ(Load()->GetEffect().parameterCount, 0);
    m_environment.SetString("VstAutomation", "0");
    EXPECT_EQ(Load()->GetEffect().parameterCount, 1);
}

TEST_F(InstanceTest, TheParameterIsTheVolumeOfPartOne) {
    const auto plugin = Load();
    AEffect& effect = plugin->GetEffect();
    EXPECT_EQ(effect.getParameter(&effect, 0), 100 / 128.0f);
    // One check for 0 covers three calls: the huge negative value is held at 0, and neither NaN
    // nor an index past the one parameter may move it from there.
    effect.setParameter(&effect, 0, -1e30f);
    effect.setParameter(&effect, 0, NAN);
    effect.setParameter(&effect, 1, 1.0f);
    EXPECT_EQ(effect.getParameter(&effect, 0), 0.0f);
    EXPECT_FALSE(Sounds(*plugin));
    effect.setParameter(&effect, 0, 1e30f);
    // The top is 127 / 128 = 0.9921875, not 1. Such fractions are exact in a float, so they can be
    // compared for equality.
    EXPECT_EQ(effect.getParameter(&effect, 0), 127 / 128.0f);
    EXPECT_TRUE(Sounds(*plugin));
}

TEST_F(InstanceTest, ItsOneProgramKeepsTheSoundAndTwentyThreeCharactersOfAName) {
    const auto plugin = Load();
    EXPECT_EQ(AskText(*plugin, 5), "default");
    Tell(*plugin, 4, "123456789012345678901234567890");
    EXPECT_EQ(AskText(*plugin, 29, 0), "12345678901234567890123");
    // There is no program 1, so nothing is written, not even a terminator.
    EXPECT_EQ(AskText(*plugin, 29, 1), std::string(64, '#'));

    AEffect& effect = plugin->GetEffect();
    effect.setParameter(&effect, 0, 0.5f);
    // Neither the valid number nor the two outside the range may change the current program or
    // disturb the 0.5 set before.
    for (const intptr_t program : {0, 1, -1}) {
        plugin->Dispatch(EffectOpcode::SetProgram, 0, program);
        EXPECT_EQ(plugin->Dispatch(EffectOpcode::GetProgram), 0);
        EXPECT_EQ(effect.getParameter(&effect, 0), 0.5f);
    }
}

// Under ThreadSanitizer this finds a program that two calls copy at once.
TEST_F(InstanceTest, TwoHostThreadsMaySetTheProgramAtOnce) {
    const auto plugin = Load();
    AEffect& effect = plugin->GetEffect();
    effect.setParameter(&effect, 0, 0.5f);
    {
        // Leaving the inner scope joins both threads, so the checks after it read a program that
        // nobody is setting.
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < 2; ++thread) {
            threads.emplace_back([&] {
                for (int call = 0; call < 20; ++call) {
                    plugin->Dispatch(EffectOpcode::SetProgram, 0, 0);
                    AskText(*plugin, 5);
                }
            });
        }
    }
    EXPECT_EQ(effect.getParameter(&effect, 0), 0.5f);
    EXPECT_EQ(AskText(*plugin, 5), "default");
}

TEST_F(InstanceTest, PanelOperationsReachTheHostAndReplayIntoTheSameChanges) {
    const auto recorder = LoadLinked(), player = LoadLinked();
    std::vector<MidiMessage> recorded;
    recorder->SetMidiSink([&](const VstMidiEvent& event) {
        EXPECT_THAT(
            (std::array<int, 4>{event.type, event.byteSize, event.deltaFrames, event.noteOffVelocity}),
            ElementsAre(1, 24, 0, 64));
        recorded.push_back({event.midiData[0], event.midiData[1], event.midiData[2]});
    });
    // The player must apply what it receives without sending it back to its host, where two linked
    // instances could pass it on forever.
    player->SetMidiSink([](const VstMidiEvent&) { ADD_FAILURE() << "echoed"; });

    const std::pair<ParamId, int> changes[] = {
        {0x01070400, 33}, {0x01080F00, -20}, {0x011A0200, 12}, {0x011E0000, 1}, {0x00000000, 64}};
    for (const auto& [id, value] : changes) {
        AccessOf(*recorder).SetParam(id, value, kSetNormal);
    }
    // No buffer has been rendered on the recorder, so each change must have reached the sink by
    // the time SetParam returned.
    ASSERT_EQ(recorded.size(), std::size(changes));
    // The first change, 33 for id 0x01070400, travels as controller 7 with value 33 on the channel
    // numbered 4 from zero.
    EXPECT_EQ(recorded[0], (MidiMessage{0xB4, 7, 33}));

    for (const MidiMessage& message : recorded) {
        player->QueueMidi(message);
    }
    player->Process(512);
    for (const auto& [id, value] : changes) {
        EXPECT_EQ(AccessOf(*player).GetParam(id), value) << std::hex << id;
    }
}

TEST_F(InstanceTest, InstancesShareTheSoundDataAndTheLastToCloseSavesTheUserFiles) {
    // Starts sorted, since next_permutation returns false on wrapping round to that order; the
    // loop thus closes the instances in all six orders.
    std::array<int, 3> order{0, 1, 2};
    do {
        CTestSoundSet().Install(m_environment);
        std::remove(m_environment.PathOf(CTestSoundSet::kUserPatchFile).c_str());
        std::array<std::unique_ptr<CHostedPlugin>, 3> plugins{Load()};
        // With the archive gone, the second and third instances can start only from the data that
        // the first one holds.
        std::remove(m_environment.PathOf(CTestSoundSet::kArchiveFile).c_str());
        plugins[1] = Load();
        plugins[2] = Load();
        for (const int index : order) {
            EXPECT_TRUE(Sounds(*plugins[index]));
            // Checked before each close, the last included: while one instance lives, nothing has
            // been saved.
            EXPECT_TRUE(m_environment.Read(CTestSoundSet::kUserPatchFile).empty());
            plugins[index].reset();
        }
        EXPECT_EQ(m_environment.Read(CTestSoundSet::kUserPatchFile).size(), 232862u);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(InstanceTest, BadSoundDataGivesAMessageAndNoInstanceUntilItIsMended) {
    const std::vector<uint8_t> archive = m_environment.Read(CTestSoundSet::kArchiveFile);
    // Patches a fresh copy each time, so the cases don't add up and the intact archive is there to
    // write back.
    const auto withBytes = [&](size_t offset, std::initializer_list<uint8_t> bytes) {
        std::vector<uint8_t> changed = archive;
        std::copy(bytes.begin(), bytes.end(), changed.begin() + offset);
        return changed;
    };
    // Empty, cut short, with the size of the tones, the key splits and the wave parameters wrong in turn, and
    // without a wave group.
    for (const std::vector<uint8_t>& broken :
         {std::vector<uint8_t>(), std::vector(archive.begin(), archive.begin() + archive.size() / 2),
          withBytes(292, {0, 1, 0, 0}), withBytes(312, {0, 0, 0, 0}), withBytes(352, {0, 0, 0, 0x7F}),
          withBytes(304, {0, 0, 0, 0})}) {
        m_environment.Write(CTestSoundSet::kArchiveFile, broken);
        EXPECT_NE(CHostedPlugin(&CVstSynth::CreateInstance).GetError(), "");
        // A single matcher means exactly one message for each failed start.
        EXPECT_THAT(m_environment.TakeErrors(),
                    ElementsAre(AnyOf(HasSubstr("base.dat"), "Error: m_patchPreset.LoadFromMem")));
        EXPECT_TRUE(m_environment.Read(CTestSoundSet::kUserOptionFile).empty());
    }
    m_environment.Write(CTestSoundSet::kArchiveFile, archive);
    // Earlier failures in this process must leave nothing behind that stops a good load.
    EXPECT_TRUE(Sounds(*LoadLinked()));
}

TEST_F(InstanceTest, MissingSoundDataGivesNoInstanceThroughTheEntryUntilItIsBack) {
    const std::vector<uint8_t> archive = m_environment.Read(CTestSoundSet::kArchiveFile);
    std::remove(m_environment.PathOf(CTestSoundSet::kArchiveFile).c_str());
    EXPECT_NE(CHostedPlugin(&CVstSynth::CreateInstance).GetError(), "");
    EXPECT_THAT(m_environment.TakeErrors(), ElementsAre(HasSubstr("it was not found")));
    {
        // Without a display the library's own message goes to the standard error, and does not wait.
        const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        // The value was copied first because the pointer from getenv may not outlive a change to
        // the environment. An empty DISPLAY counts as none and stays unset afterwards.
        unsetenv("DISPLAY");
        EXPECT_NE(CHostedPlugin(PLUGIN_PATH).GetError(), "");
        if (!display.empty()) {
            setenv("DISPLAY", display.c_str(), 1);
        }
    }
    EXPECT_TRUE(m_environment.Read(CTestSoundSet::kUserOptionFile).empty());

    m_environment.Write(CTestSoundSet::kArchiveFile, archive);
    EXPECT_TRUE(Sounds(*Load()));
}

}  // namespace
}  // namespace tessavilan
