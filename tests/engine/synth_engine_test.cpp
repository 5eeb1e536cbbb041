/*
 * Covers the sound data that engine instances share and the state that belongs to the whole
 * synthesizer. The SoundData tests build their own environments, because they arrange files and
 * settings before an engine opens. The SynthEngine tests start from the open engine of
 * CPlayingTest and look at its voice lists, its system settings and the log of what it told its
 * host. The last test needs no engine at all.
 */
#include <optional>
#include <thread>

#include "playing_test.h"
#include "tonedata/patch_bank.h"

namespace tessavilan {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(SoundData, InstancesShareItAndTheLastWritesTheUserPrograms) {
    CTestEnvironment environment;
    CTestSoundSet().InstallAsFiles(environment);
    // Held in an optional so that this instance can be destroyed while the second is still open.
    std::optional<CTestEngine> first(std::in_place);
    ASSERT_TRUE(first->IsOpen());
    first->Part().GetTone().common.SetName("Mine");
    ASSERT_TRUE(first->Part().StoreToUserProgram(128, 5));

    environment.Write("WPF", {});  // a second load would fail
    std::optional<CTestEngine> second(std::in_place);
    ASSERT_TRUE(second->IsOpen());
    first.reset();
    // Nothing is written when the first instance goes, since the second still uses the data.
    EXPECT_THAT(environment.Read(CTestSoundSet::kUserPatchFile), IsEmpty());

    second->Program(0, 128, 5);
    // Names are filled up with spaces to 12 characters.
    EXPECT_EQ(second->Part().GetTone().common.GetName(), "Mine        ");
    second->NoteOn(0, 60);
    second->RunBlocks(2);
    EXPECT_GT(second->RunBlock(), 0.01f);

    second->Synth().Close();
    // Closing again must do nothing, so one closing is logged for the two calls.
    second->Synth().Close();
    EXPECT_EQ(second->TakeLog().closings, 1);
    EXPECT_EQ(environment.Read(CTestSoundSet::kUserPatchFile).size(), 232862u);
    EXPECT_THAT(environment.TakeErrors(), IsEmpty());
}

TEST(SoundData, AFailedOpenSaysWhyAndLeavesNothingBehind) {
    const struct {
        const char* value;  // is made to name an empty file
        const char* message;
    } cases[] = {{"WPF", "can not load WPF file ["},
                 {"SPF", "can not load SPF file ["},
                 {"WPF01", "2 WPF and 1 SPF"},
                 {"PATCH", "can not load patch file."},
                 {"BaseDataFile", "empty"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        CTestEnvironment environment;
        CTestSoundSet().InstallAsFiles(environment);
        // One setting at a time is pointed at an empty file while the others stay good, so each
        // message belongs to one cause.
        environment.SetString(c.value, environment.Write("empty", {}));
        EXPECT_FALSE(CSoundData().Open(kProductKey));
        EXPECT_THAT(environment.TakeErrors(), ElementsAre(HasSubstr(c.message)));
        EXPECT_THAT(environment.Read(CTestSoundSet::kUserPatchFile), IsEmpty());
    }

    CTestEnvironment environment;
    EXPECT_FALSE(CSoundData().Open("Software\\Nobody"));
    EXPECT_THAT(environment.TakeErrors(),
                ElementsAre("Can not open registry. {4D53F593-BA45-418b-9CD6-EA60045133E5}\nCan not read [" +
                            environment.PathOf("registry.ini") + "]: it was not found."));

    CTestSoundSet().InstallAsFiles(environment);
    environment.RemoveValue("RHYTHM");
    CTestEngine failed;
    EXPECT_FALSE(failed.IsOpen());
    // An engine that never opened has nothing to close, and so reports no closing.
    failed.Synth().Close();
    EXPECT_EQ(failed.TakeLog().closings, 0);
}

TEST(SoundData, InstancesOnTheirOwnThreadsRenderAlike) {
    CTestEnvironment environment;
    CTestSoundSet sounds;
    // Random pitch and pan would differ between the two performances if the instances drew from
    // one shared source of noise.
    sounds.Tone(0).partials[0].SetRandomPitchDepth(20);
    sounds.Tone(0).partials[0].SetRandomPanDepth(63);
    sounds.Install(environment);

    std::vector<float> heard[2];
    const auto perform = [](std::vector<float>& left) {
        CTestEngine engine;
        for (int note = 48; note < 72; ++note) {
            engine.Program(0, 0, 0);
            engine.NoteOn(0, note);
            // Both threads store to and load from the same user program at once. The tone stored
            // is the same every time, so the order of the two threads cannot change the result.
            engine.Part().StoreToUserProgram(128, 0);
            engine.Program(1, 128, 0);
            engine.RunBlock();
        }
        left = engine.Render(0.05).left;
    };
    std::thread other(perform, std::ref(heard[0]));
    perform(heard[1]);
    other.join();
    // Without this, two silent performances would pass as equal.
    EXPECT_THAT(heard[0], testing::Contains(testing::Gt(0.01f)));
    EXPECT_EQ(heard[0], heard[1]);
}

using SynthEngine = CPlayingTest;

TEST_F(SynthEngine, ResetRestoresThePartsAndEffectsButNotTheOptions) {
    // The voice limit is an option and survives the reset. The volume, the tuning and the receive
    // channels set below do not.
    System().SetMaxVoices(20);
    System().SetMasterVolume(3);
    System().SetMasterTuneFreq(4500);
    Part(2).SetReceiveChannel(16);
    Part(3).SetReceiveChannel(1);
    m_engine.Program(0, 6, 1);
    m_engine.Program(kDrums, 1, 4);
    Settings(0).SetVolume(1);
    m_engine.Control(0, kCcHold, 127);
    Play(0, 60);
    m_engine.TakeLog();

    m_engine.Nrpn(0, 88, 127, 0);

    const CTestEngine::Log log = m_engine.TakeLog();
    // Tone remain is off while the effects are set up again, and on once the reset is over.
    EXPECT_THAT(log.toneRemainAtEachTemplate, ElementsAre(false));
    EXPECT_EQ(log.codes.back(), 0x0B000000u);
    EXPECT_TRUE(System().GetToneRemain());
    EXPECT_EQ(System().GetMaxVoices(), 20);
    EXPECT_EQ(System().GetMasterTune().frequency, 4400);
    // The gain is the square of volume over 127, here for the restored volume of 100.
    EXPECT_FLOAT_EQ(m_engine.Dsp().GetOutputStage().GetMasterGain(), 100.0f * 100 / (127 * 127));
    EXPECT_TRUE(m_engine.Dsp().GetReverb().GetSwitch());
    EXPECT_EQ(Settings(0).GetVolume(), 100);
    EXPECT_EQ(m_engine.Synth().GetFreeList().GetCount(), 128);
    for (int part = 0; part < 16; ++part) {
        EXPECT_EQ(Part(part).IsMelodic(), part != kDrums);
        m_engine.NoteOn(part, 40 + part);
        EXPECT_THAT(Held(part), ElementsAre(40 + part));
        m_engine.NoteOff(part, 40 + part);
        // The key starts to die at its note off, which shows that the hold pedal pressed before
        // the reset is up again.
        EXPECT_THAT(Dying(part), ElementsAre(40 + part));
    }
}

TEST_F(SynthEngine, AChannelGoesToTheFirstPartThatIsOff) {
    m_engine.TakeLog();
    // At first no part is off, so the call fails and the host is told nothing.
    EXPECT_FALSE(m_engine.Synth().AssignChannelToFreePart(3));
    EXPECT_THAT(m_engine.TakeLog().codes, IsEmpty());

    // Channel 16 turns a part off. Part 7 is turned off first, yet part 5 is taken, because the
    // search goes by index.
    Part(7).SetReceiveChannel(16);
    Part(5).SetReceiveChannel(16);
    EXPECT_TRUE(m_engine.Synth().AssignChannelToFreePart(7));
    EXPECT_EQ(m_engine.TakeLog().codes.back(), 0x01260500u);
    Play(7, 60);
    EXPECT_THAT(Held(5), ElementsAre(60));
    EXPECT_THAT(Held(7), IsEmpty());
}

TEST_F(SynthEngine, SystemSettingsKeepToTheirRanges) {
    System().SetMaxVoices(0);
    EXPECT_EQ(System().GetMaxVoices(), 1);
    System().SetMaxVoices(200);
    EXPECT_EQ(System().GetMaxVoices(), 128);
    System().SetMasterTuneFreq(1000);
    // The request is held at 415.3 Hz, about a semitone below 440, as the tuning reaches 100 cents
    // either way.
    EXPECT_NEAR(System().GetMasterTune().cents, -100.02, 0.005);
    System().SetMasterTuneCents(500);
    EXPECT_EQ(System().GetMasterTune().frequency, 4662);
    // An impossible key shift is refused and the old one kept, whereas the settings above are
    // moved to the nearest limit.
    EXPECT_FALSE(System().SetKeyShift(25));
    EXPECT_EQ(System().GetKeyShift(), 0);
}

TEST_F(SynthEngine, TheSystemImageRoundTripsButForToneRemain) {
    std::array<uint8_t, 27> image = {
        64,   32,   90,   0,    0,  // volume, voices, tempo, tone remain, scale tune
        0,    0,    0x48, 0x42,     // 50.0 cents
        50,   0,    0,    0,    0, 0x30, 0, 0, 0xB1, 0x11, 0, 0,  // 50, 12288, 4529
        21,   1,                                                  // key shift -3, the reserved flag
        0x01, 0x08, 0x02, 0x00};                                  // the pan of part 3
    System().Load(image);
    EXPECT_EQ(System().GetMasterTune().cents, 50.0f);
    EXPECT_EQ(System().GetKeyShift(), -3);
    EXPECT_EQ(System().GetTempo(), 90);
    // The slot's four bytes are stored high byte first, unlike the numbers before them.
    EXPECT_EQ(System().GetAutomationSlots().GetAt(0), 0x01080200u);
    EXPECT_FLOAT_EQ(m_engine.Dsp().GetOutputStage().GetMasterGain(), 64.0f * 64 / (127 * 127));

    std::array<uint8_t, 27> saved;
    System().Save(saved);
    // Tone remain was loaded as 0 but is saved as 1. It is the one byte that differs.
    image[3] = 1;
    EXPECT_THAT(saved, ElementsAreArray(image));

    image.fill(0xFF);
    System().Load(image);
    EXPECT_EQ(System().GetMasterVolume(), 127);
    EXPECT_EQ(System().GetMaxVoices(), 128);
    EXPECT_EQ(System().GetKeyShift(), 24);
    // Four bytes of 0xFF make a float that is not a number, and the tuning falls back to 0.
    EXPECT_EQ(System().GetMasterTune().cents, 0.0f);
}

TEST(AutomationSlots, AssigningTheSameParameterAgainUnbindsIt) {
    CAutomationSlots slots;
    EXPECT_EQ(slots.GetAt(0), 0x01070000u);
    EXPECT_FALSE(slots.Assign(1, 0x01080100));
    EXPECT_EQ(slots.GetAt(1), kNoParam);

    // The top four bits and the low byte are dropped before the parameter is stored, so 0xF108013C
    // becomes 0x01080100. Find ignores the low byte in the same way.
    EXPECT_TRUE(slots.Assign(0, 0xF108013C));
    EXPECT_EQ(slots.GetAt(0), 0x01080100u);
    EXPECT_EQ(slots.Find(0x01080140), 0);
    EXPECT_TRUE(slots.Assign(0, 0x01080100));
    EXPECT_EQ(slots.GetAt(0), kNoParam);
    // The slot is empty here, but a search for kNoParam must not find it.
    EXPECT_EQ(slots.Find(kNoParam), std::nullopt);
}

}  // namespace
}  // namespace tessavilan
