/*
 * Covers what links the synth to its host: controller changes sent and received, the controller
 * map, the automation slot and the options kept between instances. A change of a bound parameter
 * goes out as a controller change, and the same change coming in sets the parameter without being
 * sent again. Map and performance images are also patched with codes that lead nowhere, which must
 * load but have no effect. The option tests build their own instances, because it matters when
 * each one opens and closes.
 */
#include <limits>

#include "facade_fixture.h"
#include "platform/byte_order.h"

namespace tessavilan {
namespace {

using PanelOperations = CFacadeTest;
using Controllers = CFacadeTest;
using Automation = CFacadeTest;

TEST_F(PanelOperations, ReplayIntoTheSameChanges) {
    // These five parameters get controllers 40 to 44 on channel index 3, so that every move below
    // has something to be sent as.
    m_access.AssignController(0x0202093C, 3, 40);
    m_access.AssignController(0x03040200, 3, 41);
    m_access.AssignController(0x04120000, 3, 42);
    m_access.AssignController(0x040F0000, 3, 43);
    m_access.AssignController(0x00010000, 3, 44);
    CTestSynth replay(m_synth.Environment());
    // The replaying instance needs the same map, or the recorded controllers would reach other
    // parameters.
    replay.Access().SetControlChangeMapImage(m_access.GetControlChangeMapImage());

    const std::pair<ParamId, int> moves[] = {
        {0x00000000, 80}, {0x01310200, -3},  {0x01080200, -63},  {0x01200200, 17},  {0x010E0200, 5},
        {0x010F0200, -7}, {0x011E0200, 1},   {0x01230200, 12},   {0x0202093C, -20}, {0x03040200, 100},
        {0x04120000, 1},  {0x040F0000, -30}, {0x00010000, 4420},
    };
    for (const auto& [id, value] : moves) {
        Set(id, value);
    }
    const std::vector<Cc> recorded = Sent();
    // One change for each move; a parameter without a controller would make the list shorter.
    EXPECT_EQ(recorded.size(), std::size(moves));
    for (const Cc& change : recorded) {
        replay.Control(change.channel, change.controller, change.value);
    }
    // Compared inside EXPECT_TRUE, so a failure does not print two images of 300 KB.
    EXPECT_TRUE(replay.Access().GetPerformanceImage() == m_access.GetPerformanceImage());
    EXPECT_EQ(replay.TakeNotifications(), Posted());
    // Incoming changes must not go out again, or a recording host would get its own data back.
    EXPECT_THAT(replay.TakeControlChanges(), IsEmpty());
}

TEST_F(PanelOperations, NeedTheOptionAndAController) {
    // The starting map has no controller for this parameter, so nothing can be sent although the
    // option is on.
    Set(0x04010000, 50);
    m_access.ApplyEnsembleTemplate(3, kSetNormal);
    m_access.ResetEngine();
    EXPECT_THAT(Sent(), IsEmpty());

    m_access.SetControlChangeMapPreset(2);
    Set(0x04010500, 50);
    EXPECT_THAT(Sent(),
                ElementsAre(Cc{0, 13, 50}));  // "Logic" has it on every channel, and sends on the first

    // With panel operations off, the binding that has just worked sends nothing.
    Set(0x00080000, 0);
    Set(0x04010000, 51);
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(Controllers, AreBoundOneToAParameter) {
    // The top four bits and the key field are dropped before the code is stored, so 0xF1070055 is
    // bound as 0x01070000.
    EXPECT_TRUE(m_access.AssignController(0xF1070055, 2, 11));
    EXPECT_EQ(m_access.FindController(0x01070000), (ControllerAddress{2, 11}));
    EXPECT_EQ(m_access.GetControllerParam(2, 11), 0x01070000u);
    // A parameter has one controller at most: binding it to 11 on channel index 2 released
    // controller 7 on the first channel, which now reads 0x0D000000, the code for none.
    EXPECT_EQ(m_access.GetControllerParam(0, 7), 0x0D000000u);

    // Controllers 0 and 32 are MIDI's bank select and 120 begins the channel mode messages, so
    // none of them can be bound. Channels end at 15.
    for (const auto& [channel, controller] : {std::pair{0, 0}, {0, 32}, {0, 120}, {16, 1}}) {
        EXPECT_FALSE(m_access.AssignController(0x01070000, channel, controller));
    }
    // A negative channel or controller removes the binding; the result tells whether there was one
    // to remove.
    EXPECT_TRUE(m_access.AssignController(0x01070000, -1, 11));
    EXPECT_FALSE(m_access.AssignController(0x01070000, -1, -1));

    EXPECT_FALSE(m_access.AssignControllerAllParts(0x04010000, 20));
    EXPECT_FALSE(m_access.AssignControllerAllParts(0x03020000, 32));
    // The part in the code does not matter: each part gets controller 20 on the channel of its own
    // index, so part 15 ends up on channel 15.
    EXPECT_TRUE(m_access.AssignControllerAllParts(0x03020700, 20));
    EXPECT_EQ(m_access.GetControllerParam(15, 20), 0x03020F00u);
    m_access.AssignController(0x03020000, -1, -1);
    EXPECT_FALSE(m_access.AssignControllerAllParts(0x03020000, -1));  // one had none, but the rest go too
    EXPECT_EQ(m_access.FindController(0x03020F00), std::nullopt);
    EXPECT_THAT(Posted(), IsEmpty());
}

// While learning is on, an incoming controller leaves its parameter alone, so the volume stays at
// 100 until learning ends.
TEST_F(Controllers, SetNothingWhileLearning) {
    m_access.BeginControllerLearn();
    m_synth.Control(0, 7, 1);
    EXPECT_EQ(Get(0x01070000), 100);
    m_access.EndControllerLearn();
    m_synth.Control(0, 7, 1);
    EXPECT_EQ(Get(0x01070000), 1);
}

TEST_F(Controllers, WildCodesInAMapFileDoNothing) {
    std::vector<uint8_t> file = m_access.GetControlChangeMapImage();
    // 16 channels of 120 four-byte codes make 7680 bytes, and one more byte follows. An image
    // without that byte is refused.
    ASSERT_EQ(file.size(), 7681u);
    int controller = 40;
    for (const ParamId code :
         {0x01071000u, 0x020109FFu, 0x0300FF00u, 0x08150000u, 0x00060000u, 0x01010000u}) {
        // Slots 40 to 45 of the first channel, starting at byte 160, get codes with a part above
        // 15, a key out of range or no parameter to set.
        StoreLittle<uint32_t>(file, 4 * controller++, code);
    }
    EXPECT_FALSE(m_access.SetControlChangeMapImage(std::span(file).first(7680)));
    EXPECT_EQ(m_access.GetControllerParam(0, 40), 0x0D000000u);
    EXPECT_TRUE(m_access.SetControlChangeMapImage(file));

    const std::vector<uint8_t> before = m_access.GetPerformanceImage();
    // The counter stands at 46 after the filling loop, so this walks back over 45 to 40, the
    // patched slots.
    while (--controller >= 40) {
        m_synth.Control(0, controller, 1);
    }
    EXPECT_THAT(Posted(), IsEmpty());
    EXPECT_TRUE(m_access.GetPerformanceImage() == before);
}

TEST_F(Controllers, AreListedOneToALine) {
    const std::string text(AsText(m_access.ExportControlChangeMapText()));
    EXPECT_THAT(text,
                testing::StartsWith("# Control Change Map\n#\n\nCh  CC#  Parameter\n\n"
                                    " 1    1  Modulation\n 1    2  ----------\n 1    3  Master Volume\n"));
    EXPECT_THAT(text, testing::HasSubstr("\n 2   31  Solo Retrigger [PART 02]\n 2   33  Stereo [PART 02]\n"));
    EXPECT_THAT(text, testing::HasSubstr("\n 1   38  Data Entry LSB\n"));
    // The text ends in a NUL, which has to be appended as a character because a string literal
    // would stop at it.
    EXPECT_TRUE(text.ends_with(std::string("\n16  119  ----------\n") + '\0'));
    // Five line ends in the heading, then 118 lines a channel: controllers 0 to 119 without 0 and
    // 32.
    EXPECT_EQ(std::ranges::count(text, '\n'), 5 + 16 * 118);
}

TEST_F(Automation, DrivesTheVolumeOfTheFirstPartUntilAnotherIsAssigned) {
    // Slot values are the parameter's position divided by 128, so 100 reads as 0.78125 and 0.25
    // sets 32.
    EXPECT_EQ(m_access.GetAutomationValue(0), 100 / 128.0f);
    m_access.SetAutomationValue(0, 0.25f);
    m_access.SetAutomationValue(0, std::numeric_limits<float>::quiet_NaN());
    m_access.SetAutomationValue(1, 1.0f);
    EXPECT_EQ(Get(0x01070000), 32);
    // A single code shows that neither the NaN nor the value for slot 1 had any effect.
    EXPECT_THAT(Posted(), ElementsAre(0x01070000));
    // The volume has a controller, but automation from the host is not sent back to it.
    EXPECT_THAT(Sent(), IsEmpty());

    for (const ParamId refused : {0x08150000u, 0x0A000000u, 0x012C0000u, 0x04120000u}) {
        EXPECT_FALSE(m_access.AssignAutomationSlot(0, refused));
    }
    EXPECT_FALSE(m_access.AssignAutomationSlot(1, 0x01080100));
    EXPECT_TRUE(m_access.AssignAutomationSlot(0, 0x01080155));
    EXPECT_EQ(m_access.GetAutomationSlot(0), 0x01080100u);
    // Values far outside 0 to 1 end at the limit of the range.
    m_access.SetAutomationValue(0, -1e30f);
    EXPECT_EQ(Get(0x01080100), -63);

    // Assigning the parameter that the slot already holds takes it off again, so the full value
    // set next does not move it.
    EXPECT_TRUE(m_access.AssignAutomationSlot(0, 0x01080100));
    m_access.SetAutomationValue(0, 1.0f);
    EXPECT_EQ(Get(0x01080100), -63);
    EXPECT_EQ(m_access.GetAutomationValue(0), 0.0f);
}

TEST_F(Automation, AWildCodeFromAPerformanceDoesNothing) {
    std::vector<uint8_t> file = m_access.GetPerformanceImage();
    for (const ParamId code : {0x08150000u, 0x01071000u, 0x02010900u, 0x01010000u, 0x050C0000u}) {
        // The file has 16 bytes in front of the performance, where the slot's code is kept at
        // offset 23, high byte first.
        StoreBig<uint32_t>(file, 16 + 23, code);
        ASSERT_TRUE(m_access.SetPerformanceImage(file));
        // Loading posts codes of its own, which must not count against the automation.
        Forget();
        m_access.SetAutomationValue(0, 0.5f);
        EXPECT_EQ(m_access.GetAutomationValue(0), 0.0f) << Hex(code);
        EXPECT_THAT(Posted(), IsEmpty()) << Hex(code);
    }
}

// Has an environment but no synth, so that each test decides how many instances there are and when
// they close.
class UserOptions : public testing::Test {
protected:
    UserOptions() { CTestSoundSet().Install(m_environment); }

    // Tone remain, record panel operations, phrase preview, light load.
    static std::array<int, 4> OptionsOf(CTestSynth& synth) {
        CSynthAccess& access = synth.Access();
        return {access.GetParam(0x000A0000), access.GetParam(0x00080000), access.GetParam(0x00070000),
                access.GetParam(0x00090000)};
    }

    const std::string m_file = CTestSoundSet::kUserOptionFile;
    CTestEnvironment m_environment;
};

TEST_F(UserOptions, OfTheInstanceClosedLastAreTheNextOnes) {
    {
        // Locals are destroyed in reverse order, so `first` closes before `last`, and the record
        // written by `last` is the one that stays.
        CTestSynth last(m_environment);
        EXPECT_THAT(OptionsOf(last), ElementsAre(1, 1, 1, 0));
        last.Access().SetParam(0x000A0000, 0, kSetNormal);
        last.Access().SetParam(0x00090000, 1, kSetNormal);
        last.Access().SetControlChangeMapPreset(2);
        CTestSynth first(m_environment);
    }
    std::vector<uint8_t> record = m_environment.Read(m_file);
    ASSERT_EQ(record.size(), 7685u);
    // The map takes the first 7680 bytes and the options the other five; the 0 is tone remain.
    EXPECT_THAT(std::vector(record.begin() + 7680, record.end()), ElementsAre(1, 0, 1, 1, 1));

    // Phrase preview goes off, and light load gets a 2, which reads as on and is written back as
    // 1.
    record[7683] = 0;
    record[7684] = 2;
    m_environment.Write(m_file, record);
    {
        CTestSynth next(m_environment);
        EXPECT_THAT(OptionsOf(next), ElementsAre(0, 1, 0, 1));
        EXPECT_EQ(next.Access().GetControllerParam(0, 2), 0x01070000u);
        EXPECT_EQ(next.Dsp().GetInternalRate(), 32000);
    }
    EXPECT_EQ(m_environment.Read(m_file).back(), 1);
}

TEST_F(UserOptions, AFileThatCannotBeUsedIsIgnoredAndSetAside) {
    // One byte short of a full record.
    const std::vector<uint8_t> damaged(7684, 0);
    m_environment.Write(m_file, damaged);
    {
        CTestSynth synth(m_environment);
        EXPECT_THAT(OptionsOf(synth), ElementsAre(1, 1, 1, 0));
        EXPECT_EQ(synth.Access().GetControllerParam(0, 7), 0x01070000u);
    }
    // The damaged bytes are kept under another name, since closing the instance writes a new
    // record in their place.
    EXPECT_EQ(m_environment.Read(m_file + ".bad"), damaged);
    EXPECT_EQ(m_environment.Read(m_file).size(), 7685u);
}

TEST_F(UserOptions, WithoutAFileVstAutomationDecidesOnPanelOperations) {
    m_environment.RemoveValue("UserOption");
    m_environment.SetString("VstAutomation", "0");  // not a number, so on
    {
        CTestSynth synth(m_environment);
        EXPECT_EQ(synth.Access().GetParam(0x00060000), 1);
        // Only the stored setting changes: panel operations stay on in this instance, and the next
        // one starts with them off.
        synth.Access().SetParam(0x00060000, 0, kSetNormal);
        EXPECT_EQ(synth.Access().GetParam(0x00060000), 0);
        EXPECT_EQ(synth.Access().GetParam(0x00080000), 1);
    }
    CTestSynth next(m_environment);
    EXPECT_EQ(next.Access().GetParam(0x00080000), 0);
    EXPECT_THAT(m_environment.Read(m_file), IsEmpty());
    EXPECT_THAT(m_environment.TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace tessavilan
