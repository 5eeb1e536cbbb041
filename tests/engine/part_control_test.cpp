/*
 * Sends controllers, RPNs, NRPNs and program changes to the engine and checks both the values they
 * leave behind and the codes posted for them. CodesOf empties the log, runs an action and returns
 * what it posted, so a test's preparations do not count. In a code the top byte is the group and
 * the next the parameter, followed by the part and the drum key where they apply: 0x02030915 is
 * part 9, key 21. The later tests cover program changes, storing a program and switching a part
 * off.
 */
#include <functional>

#include "playing_test.h"

namespace tessavilan {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

class Control : public CPlayingTest {
protected:
    // The codes that an action posts, but for those of the modified flag.
    std::vector<ParamId> CodesOf(const std::function<void()>& action) {
        m_engine.TakeLog();
        action();
        std::vector<ParamId> codes = m_engine.TakeLog().codes;
        // The modified flag has 0x0127 in the upper half of its code, whatever the part. Tests
        // that care about it read TakeLog directly.
        std::erase_if(codes, [](ParamId code) { return code >> 16 == 0x0127; });
        return codes;
    }

    std::vector<ParamId> CodesOfNrpn(int msb, int lsb, int data) {
        return CodesOf([&] { m_engine.Nrpn(kDrums, msb, lsb, data); });
    }

    // Both references lead into m_engine, which the base class has already built when they are
    // initialised.
    CReverbUnit& m_reverb = m_engine.Dsp().GetReverb();
    CChorusUnit& m_chorus = m_engine.Dsp().GetChorus();
};

TEST_F(Control, TheBendReachesItsRangeBothWays) {
    m_engine.Bend(0, 16383);
    EXPECT_EQ(Part().GetChannelState().bendCents, 200.0f);
    // A request for 100 semitones ends at the limit of 24. The wheel is still fully up, so its 200
    // cents become 2400 without a new bend message.
    EXPECT_THAT(CodesOf([&] { m_engine.Rpn(0, 0, 100); }), ElementsAre(0x01230000));
    m_engine.Control(0, kCcDataEntryLsb, 5);
    EXPECT_EQ(Part().GetChannelState().bendCents, 2400.0f);
    m_engine.Bend(0, 0);
    EXPECT_EQ(Part().GetChannelState().bendCents, -2400.0f);
}

TEST_F(Control, RegisteredParametersTuneOnlyAMelodicPart) {
    const auto send = [&](int channel) {
        m_engine.Rpn(channel, 1, 80);
        m_engine.Control(channel, kCcDataEntryLsb, 64);
        m_engine.Rpn(channel, 2, 52);
        m_engine.Rpn(channel, 2, 127);  // too far
        m_engine.Rpn(channel, 5, 1);
        m_engine.Control(channel, kCcDataEntryLsb, 64);
        m_engine.Rpn(channel, 3, 1);
    };
    // The 127 that is too far still posts its code, so each of the three parameters appears twice.
    // Parameter 3 posts nothing.
    EXPECT_THAT(CodesOf([&] { send(1); }),
                ElementsAre(0x011B0100, 0x011B0100, 0x011A0100, 0x011A0100, 0x011F0100, 0x011F0100));
    // 80 * 128 + 64 is 2112 above the centre of 8192, or about 25.8 cents.
    EXPECT_FLOAT_EQ(Settings(1).FineTune().cents, (16 * 128 + 64) * 100.0f / 8192);
    EXPECT_EQ(Settings(1).GetCoarseTune(), -12);
    // The 1 is a whole semitone and 64 of 128 is half of another.
    EXPECT_EQ(Settings(1).ModDepth().cents, 150.0f);
    EXPECT_THAT(CodesOf([&] { send(kDrums); }), IsEmpty());
}

TEST_F(Control, MonoModeSilencesThePartAndMarksItModifiedOnce) {
    Play(0, 60);
    m_engine.TakeLog();
    m_engine.Control(0, kCcMonoOn, 1);
    m_engine.Control(0, kCcMonoOn, 1);
    // The repeated message posts its own code again, but the modified flag was already set and is
    // posted once.
    EXPECT_THAT(m_engine.TakeLog().codes, ElementsAre(0x01270000, 0x011E0000, 0x011E0000));
    EXPECT_TRUE(Part().IsMono());
    EXPECT_TRUE(FallsSilent());
}

TEST_F(Control, ResettingTheControllersAlsoDeselectsTheParameterNumber) {
    Part().SetPortamentoSwitch(true);
    m_engine.Rpn(0, 0, 12);
    m_engine.Bend(0, 0);
    for (const int controller : {1, 2, 11, 64, 65, 66, 67}) {
        m_engine.Control(0, controller, 99);
    }
    EXPECT_THAT(CodesOf([&] { m_engine.Control(0, kCcResetControllers, 0); }), ElementsAre(0x011C0000));
    // If RPN 0 were still selected, this would turn the bend range of 12 into 1.
    m_engine.Control(0, kCcDataEntryMsb, 1);

    auto expected = CChannelState::InitialControllers();
    // Controller 2 is the exception and keeps its 99 through the reset.
    expected[2] = 99;
    EXPECT_EQ(Part().GetChannelState().controllers, expected);
    EXPECT_EQ(Part().GetChannelState().bendCents, 0.0f);
    EXPECT_EQ(Settings().GetBendRange(), 12);
    EXPECT_FALSE(Part().GetPortamentoSwitch());
}

TEST_F(Control, EachNrpnSetsItsValueAndPostsItsCodes) {
    // The cases run in order on one engine, so those after 88/65 and 88/81 meet reverb type 4 and
    // chorus type 2. Signed values are centred on 64: data 16 gives -48. Values past a limit stop
    // at it: data 0 gives a scale tune of -63, and 39 the same key shift of -24 as 40. For a
    // switch, 64 is on and 63 off, which is why stereo-off reads 1. A master tune of 96 is 32 of
    // 64 steps up, half a semitone or 50 cents.
    const struct {
        int msb, lsb, data;
        std::vector<ParamId> codes;
        std::function<int()> read;
        int expected;
    } cases[] = {
        {24, 21, 16, {0x02030915}, [&] { return Settings(kDrums).GetKeyCoarse(21); }, -48},
        {25, 108, 114, {0x0204096C}, [&] { return Settings(kDrums).GetKeyFine(108); }, 50},
        {26, 40, 11, {0x02010928}, [&] { return Drum(40).GetLevel(); }, 11},
        {28, 40, 12, {0x02020928}, [&] { return Drum(40).GetPan(); }, 12},
        {29, 40, 13, {0x02050928}, [&] { return Drum(40).GetReverbSend(); }, 13},
        {30, 40, 14, {0x02060928}, [&] { return Drum(40).GetChorusSend(); }, 14},
        {32, 40, 63, {0x02080928}, [&] { return Settings(kDrums).GetKeyStereoOff(40); }, 1},
        {88, 59, 0, {0x030B0900}, [&] { return Settings(kDrums).GetScaleTune(11); }, -63},
        {88, 64, 64, {0x04000000}, [&] { return m_reverb.GetSwitch(); }, 1},
        {88, 65, 3, {0x04020000, 0x04130000}, [&] { return m_reverb.GetType(); }, 4},
        {88, 66, 15, {0x04010000, 0x04130000}, [&] { return m_reverb.GetLevel(); }, 15},
        {88, 77, 6, {0x04120000, 0x04130000}, [&] { return m_reverb.GetParameters()[0]; }, 100},
        {88, 80, 64, {0x05000000}, [&] { return m_chorus.GetSwitch(); }, 1},
        {88, 81, 1, {0x05030000, 0x05150000}, [&] { return m_chorus.GetType(); }, 2},
        {88, 82, 16, {0x05010000, 0x05150000}, [&] { return m_chorus.GetReverbSendLevel(); }, 16},
        {88, 83, 17, {0x05020000, 0x05150000}, [&] { return m_chorus.GetLevel(); }, 17},
        {88, 88, 15, {0x05120000, 0x05150000}, [&] { return m_chorus.GetParameters()[4]; }, 0},
        {88, 92, 3, {0x05140000, 0x05150000}, [&] { return m_chorus.GetParameters()[2]; }, 114},
        {88, 112, 18, {0x00000000}, [&] { return System().GetMasterVolume(); }, 18},
        {88, 113, 96, {0x00010000}, [&] { return System().GetMasterTune().wholeCents; }, 50},
        {88, 114, 40, {0x00020000}, [&] { return System().GetKeyShift(); }, -24},
        {88, 114, 39, {0x00020000}, [&] { return System().GetKeyShift(); }, -24},
        {88, 115, 63, {0x00050000}, [&] { return System().GetScaleTuneSwitch(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.msb << "/" << c.lsb);
        // Except for their switches, changes to an effect post a second code that is the same for
        // the whole unit.
        EXPECT_THAT(CodesOfNrpn(c.msb, c.lsb, c.data), ElementsAreArray(c.codes));
        EXPECT_EQ(c.read(), c.expected);
    }
}

TEST_F(Control, NrpnsOutsideTheirRangesChangeNothing) {
    const CRhythmSet before = Part(kDrums).GetRhythmSet();
    // Many cases lie just beyond what the previous test has accepted: 15 below 16, 115 above 114,
    // keys 20 and 109 around 21 and 108, and 60 after the last scale note at 59.
    const int cases[][3] = {{24, 40, 15}, {25, 40, 115}, {26, 20, 1}, {28, 109, 1}, {32, 0, 0},
                            {27, 40, 1},  {88, 47, 1},   {88, 60, 1}, {88, 63, 1},  {88, 65, 0},
                            {88, 65, 4},  {88, 77, 16},  {88, 78, 1}, {88, 81, 2},  {88, 91, 1},
                            {88, 92, 16}, {88, 93, 1},   {88, 116, 1}};
    for (const auto& c : cases) {
        EXPECT_THAT(CodesOfNrpn(c[0], c[1], c[2]), IsEmpty()) << c[0] << "/" << c[1];
    }
    // CodesOf drops the flag's code, so the flag itself has to be checked here.
    EXPECT_FALSE(Settings(kDrums).IsModified());
    EXPECT_TRUE(Part(kDrums).GetRhythmSet() == before);
}

TEST_F(Control, EffectFieldsHaveTheLimitsOfThePresentType) {
    // Entry i of limits and numbers belongs to NRPN firstLsb + i and field firstField + i. The
    // code numbers are listed because they do not follow the order of the fields, as 9 before 8
    // shows. Chorus type 2 has two rows because 88, between them, does not store its data
    // unchanged.
    const struct {
        CSendEffect& unit;
        int type, firstLsb, firstField;
        std::vector<int> limits, numbers;
    } cases[] = {
        {m_reverb, 1, 67, 0, {7, 127, 17, 127}, {4, 5, 6, 7}},
        {m_reverb,
         3,
         67,
         0,
         {125, 127, 7, 20, 127, 127, 19, 36, 5, 36},
         {8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
        {m_chorus, 1, 84, 0, {127, 127, 127, 90, 125, 2, 16}, {6, 7, 9, 8, 5, 10, 11}},
        {m_chorus, 2, 87, 3, {17}, {19}},
        {m_chorus, 2, 89, 5, {127, 127, 127}, {16, 15, 17}},
    };
    for (const auto& c : cases) {
        c.unit.SetType(c.type);
        for (size_t i = 0; i < c.limits.size(); ++i) {
            const int lsb = c.firstLsb + static_cast<int>(i);
            SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << lsb);
            const ParamId code = (&c.unit == &m_reverb ? 0x04000000 : 0x05000000) | c.numbers[i] << 16;
            // No limit is 0, so starting from 0 makes the limit sent next a real change.
            m_engine.Nrpn(kDrums, 88, lsb, 0);
            EXPECT_THAT(CodesOfNrpn(88, lsb, c.limits[i]), ElementsAre(code, testing::_));
            // One step too far is refused, not clipped, and the field keeps the limit it was just
            // given.
            EXPECT_THAT(CodesOfNrpn(88, lsb, c.limits[i] + 1), IsEmpty());
            EXPECT_EQ(c.unit.GetParameters()[c.firstField + i], c.limits[i]);
        }
    }
}

TEST_F(Control, ADelayTimeTakesBothHalves) {
    const auto sendLow = [&](int data) {
        return CodesOf([&] { m_engine.Control(kDrums, kCcDataEntryLsb, data); });
    };
    m_chorus.SetType(2);
    m_engine.Control(kDrums, kCcNrpnMsb, 88);
    m_engine.Control(kDrums, kCcNrpnLsb, 85);
    // A low half with no high half before it posts nothing, and neither does the high half alone.
    // The value is set when the low half completes the pair.
    EXPECT_THAT(sendLow(100), IsEmpty());
    EXPECT_THAT(CodesOfNrpn(88, 85, 7), IsEmpty());
    EXPECT_THAT(sendLow(100), ElementsAre(0x050C0000, 0x05150000));
    // The high half of 7 still applies: 7 * 128 + 100 = 996 was taken, but 7 * 128 + 105 = 1001 is
    // refused and 996 stays.
    EXPECT_THAT(sendLow(105), IsEmpty());
    EXPECT_EQ(m_chorus.GetParameters()[DelayField::TimeLeft], 996);

    m_chorus.SetType(1);
    // Under type 1 the selected number is a field of a single byte, so a low half has no use.
    EXPECT_THAT(sendLow(100), IsEmpty());
}

using Programs = Control;

TEST_F(Programs, AMissingProgramChangesNothingButIsStillPosted) {
    m_engine.Program(0, 2, 19);
    EXPECT_EQ(Settings().GetName(), "Tessavilan Ensemble");
    EXPECT_FALSE(Settings().IsModified());
    Settings().SetCutoff(5);
    // Both codes go out although bank 3 has no program 19, while the tone, the bank and the edited
    // cutoff stay as they were.
    EXPECT_THAT(CodesOf([&] { m_engine.Program(0, 3, 19); }), ElementsAre(0x01040000, 0x01000000));
    EXPECT_EQ(Tone().common.GetName(), "Tone 83     ");
    EXPECT_EQ(Settings().GetBankWord(), 2);
    EXPECT_EQ(Settings().GetCutoff(), 5);
}

TEST_F(Programs, ToneRemainKeepsTheNotesAndTheWayOfPlaying) {
    for (const bool toneRemain : {true, false}) {
        System().SetToneRemain(toneRemain);
        m_engine.Control(0, kCcMonoOn, 1);
        m_engine.Rpn(0, 0, 7);
        m_engine.Rpn(0, 2, 66);
        Part().SetPortamentoTime(99);
        Settings().SetCutoff(-20);
        Settings().SetVolume(77);
        Play(0, 60);

        // Bank 6 makes this a rhythm part and the next change makes it melodic again, so whatever
        // remains has to survive both.
        m_engine.Program(0, 6, 0);
        m_engine.Program(0, 0, 1);
        EXPECT_EQ(Held().size(), toneRemain ? 1u : 0u);
        EXPECT_EQ(Part().IsMono(), toneRemain);
        EXPECT_EQ(Part().GetChannelState().bendRangeCents, toneRemain ? 700 : 200);
        EXPECT_EQ(Settings().GetCoarseTune(), toneRemain ? 2 : 0);
        EXPECT_EQ(Part().GetPortamentoTime(), toneRemain ? 99 : 20);
        // Tone remain makes no difference to these two: the cutoff goes back to 0 and the volume
        // is kept.
        EXPECT_EQ(Settings().GetCutoff(), 0);
        EXPECT_EQ(Settings().GetVolume(), 77);
        EXPECT_FALSE(Settings().IsModified());
        m_engine.NoteOff(0, 60);
        EXPECT_TRUE(FallsSilent());
    }
}

TEST_F(Programs, AStoredProgramComesBackWithItsEdits) {
    Part(kDrums).SetKeyLevel(38, 33);
    Settings(kDrums).SetEqSwitch(true);
    // This bank refuses the store, and the edits still count as unsaved.
    EXPECT_FALSE(Part(kDrums).StoreToUserProgram(6, 0));
    EXPECT_TRUE(Settings(kDrums).IsModified());

    m_engine.TakeLog();
    EXPECT_TRUE(Part(kDrums).StoreToUserProgram(134, 35));
    EXPECT_THAT(m_engine.TakeLog().codes, ElementsAre(0x01040900, 0x01270900));
    EXPECT_EQ(Settings(kDrums).GetProgram(), 35);

    // Loading into another part proves that the key level and the EQ switch were really stored,
    // not just left in the drum part.
    m_engine.Program(2, 134, 35);
    EXPECT_FALSE(Part(2).IsMelodic());
    EXPECT_EQ(Part(2).GetKeyLevel(38), 33);
    EXPECT_TRUE(m_engine.Dsp().GetPartEq().IsSwitchOn(2));
    EXPECT_FALSE(Part(2).SetPortamentoTime(1));
}

TEST_F(Programs, APartSwitchedOffAndOnHasItsProgramAgain) {
    m_engine.Program(0, 1, 3);
    Play(0, 60);
    // Setting the channel that the part already has must not end its note.
    Part().SetReceiveChannel(0);
    EXPECT_THAT(Held(), ElementsAre(60));

    Settings().SetCutoff(9);
    // Channel 16 is one past the last and switches the part off. The held note ends, and a note
    // handed straight to the part is ignored as well.
    Part().SetReceiveChannel(16);
    Part().OnNoteOn(62, 100);
    EXPECT_TRUE(FallsSilent());

    Part().SetReceiveChannel(4);
    EXPECT_EQ(Tone().common.GetName(), "Tone 37     ");
    // The program is loaded afresh, so the edit made before the switch-off is gone.
    EXPECT_EQ(Settings().GetCutoff(), 0);
    Play(4, 64);
    // Part 0 now shares channel 4 with part 4, so one message sounds on both.
    EXPECT_THAT(Held(0), ElementsAre(64));
    EXPECT_THAT(Held(4), ElementsAre(64));
}

}  // namespace
}  // namespace tessavilan
