/*
 * Feeds raw MIDI messages to a test engine and compares what comes out: the calls a receiver
 * hears, written as text by CTranscript, and the parameters set by mapped controllers, taken from
 * the engine's log. The ControlChangeMapTest cases work on a map alone and check its bindings,
 * presets and stored record. Channels count from 0 here, so status 0x92 is a note-on for index 2,
 * the channel the transcript listens to.
 */
#include <gmock/gmock.h>

#include <map>

#include "platform/text.h"
#include "support/test_engine.h"
#include "support/test_sound_set.h"

namespace tessavilan {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Each call appends one entry ending in a semicolon, so a single comparison covers the calls,
// their values and their order.
struct CTranscript : CMidiReceiver {
    void OnNoteOn(int note, int velocity) override { text += Format("on %d %d;", note, velocity); }
    void OnNoteOff(int note, int velocity) override { text += Format("off %d %d;", note, velocity); }
    void OnProgramChange(int program) override { text += Format("program %d;", program); }
    void OnControlChange(int number, int value) override { text += Format("cc %d %d;", number, value); }
    void OnPitchBend(int value) override { text += Format("bend %d;", value); }
    void OnChannelPressure(int value) override { text += Format("pressure %d;", value); }
    void OnControllerSeen(int channel, int number) override {
        text += Format("seen %d %d;", channel, number);
    }
    void OnRpn(int msb, int lsb, int value, bool isMsb) override {
        text += Format("rpn %d %d %d %d;", msb, lsb, value, isMsb);
    }
    void OnNrpn(int msb, int lsb, int value, bool isMsb) override {
        text += Format("nrpn %d %d %d %d;", msb, lsb, value, isMsb);
    }

    std::string text;
};

class MidiInputTest : public testing::Test {
protected:
    using Messages = std::vector<std::array<int, 3>>;

    MidiInputTest() {
        // The sound set has to be installed before the engine is built, which is why the engine is
        // an optional filled in here.
        CTestSoundSet().Install(m_environment);
        m_engine.emplace();
        m_engine->Synth().GetChannels().AddListener(&m_transcript, 2);
        // This second registration is on the synth itself and brings reports about other channels
        // too, such as "seen 5 119" below.
        m_engine->Synth().AddListener(&m_transcript);
        // Throws away what was logged during start-up, so that later logs hold only what a test
        // caused.
        m_engine->TakeLog();
    }

    // What a receiver of channel 3 hears.
    std::string Send(const Messages& messages) {
        // Clears only the text. What the engine remembers, such as held keys or a chosen RPN,
        // lasts from one call to the next.
        m_transcript.text.clear();
        for (const auto& [status, data1, data2] : messages) {
            m_engine->Send(status, data1, data2);
        }
        return m_transcript.text;
    }

    CControlChangeMap& Map() { return m_engine->Synth().GetControlChangeMap(); }

    // The engine is declared last and so destroyed first, while the transcript it points to still
    // exists.
    CTestEnvironment m_environment;
    CTranscript m_transcript;
    std::optional<CTestEngine> m_engine;
};

TEST_F(MidiInputTest, ChannelMessagesBecomeReceiverOperations) {
    // Velocity 0 counts as a note-off with velocity 64, and a note-off for a key no longer held is
    // not heard. Only the low 8 bits of each number count: 0x13D is key 61. Bend is 64 * 128 + 1 =
    // 8193. A data byte above 127 drops the message, unless its kind has no use for that byte, as
    // with the 255 after a program. Data entry is heard only once a parameter is chosen, so the
    // lone controller 6 must come before the RPN cases.
    const std::pair<Messages, const char*> cases[] = {
        {{{0x92, 60, 1}, {0x92, 60, 0}, {0x82, 60, 9}}, "on 60 1;off 60 64;"},
        {{{0x192, 0x13D, 0x102}, {0x82, 61, 9}}, "on 61 2;off 61 9;"},
        {{{0xE2, 1, 64}, {0xD2, 5, 255}, {0xC2, 7, 255}, {0xB2, 1, 3}},
         "bend 8193;pressure 5;program 7;cc 1 3;"},
        {{{0xA2, 60, 1}, {0xF2, 1, 1}, {0x12, 1, 1}, {0x93, 60, 1}}, ""},
        {{{0x92, 128, 1}, {0x92, 60, 128}, {0xB2, 200, 0}, {0xC2, 128, 0}, {0xE2, 0, 128}}, ""},
        {{{0xB2, 6, 1}}, ""},
        {{{0xB2, 101, 0}, {0xB2, 100, 0}, {0xB2, 6, 12}, {0xB2, 38, 3}}, "rpn 0 0 12 1;rpn 0 0 3 0;"},
        {{{0xB2, 101, 1}, {0xB2, 6, 12}}, ""},
        {{{0xB2, 99, 88}, {0xB2, 98, 10}, {0xB2, 6, 5}, {0xB2, 99, 127}, {0xB2, 38, 6}},
         "nrpn 88 10 5 1;nrpn 127 10 6 0;"},
        {{{0xB2, 101, 127}, {0xB2, 100, 127}, {0xB2, 6, 5}}, ""},
    };
    for (const auto& [messages, heard] : cases) {
        EXPECT_EQ(Send(messages), heard) << messages[0][0] << " " << messages[0][1];
    }
}

// A count kept in one byte would be back at 0 after 256 note-ons, and the note-off would then be
// dropped like one for a key not held.
TEST_F(MidiInputTest, The256thRepeatOfAKeyStillGetsItsNoteOff) {
    Send(Messages(256, {0x92, 60, 1}));
    EXPECT_EQ(Send({{0x82, 60, 0}}), "off 60 0;");
}

TEST_F(MidiInputTest, AnyMessageMarksItsChannelActiveUntilThatIsRead) {
    // The low four bits are taken as the channel even for a system message, so 0xF8 marks channel
    // 8.
    Send({{0xF8, 0, 0}});
    CMidiChannelArray& channels = m_engine->Synth().GetChannels();
    EXPECT_FALSE(channels[7].TakeActivity());
    EXPECT_TRUE(channels[8].TakeActivity());
    EXPECT_FALSE(channels[8].TakeActivity());
}

// A mapped controller goes to its parameter and is not heard as a control change. Controller 3 is
// mapped on channel 0 only, so on channel 2 it passes through. While learning, controllers are
// reported as seen and set nothing, but 32 and 120 still pass as usual.
TEST_F(MidiInputTest, AMappedControllerSetsItsParameterUnlessTheMapIsLearning) {
    EXPECT_EQ(Send({{0xB2, 7, 99}, {0xB0, 3, 98}, {0xB2, 3, 97}, {0xB2, 0, 9}}), "cc 3 97;cc 0 9;");
    EXPECT_THAT(m_engine->TakeLog().mappedControllers, ElementsAre(Pair(0x01070200, 99), Pair(0, 98)));

    Map().SetLearning(true);
    EXPECT_EQ(Send({{0xB2, 7, 1}, {0xB5, 119, 1}, {0xB2, 32, 1}, {0xB2, 120, 0}}),
              "seen 2 7;seen 5 119;cc 32 1;cc 120 0;");
    EXPECT_THAT(m_engine->TakeLog().mappedControllers, ElementsAre());
}

TEST_F(MidiInputTest, TheLogicMapSelectsBanksByControllerZeroAlone) {
    ASSERT_TRUE(Map().SetPreset(2));
    EXPECT_FALSE(Map().SetPreset(3));
    // The value is split by 7 into the two bank controllers: 6 gives 0 and 6, and 9 = 1 * 7 + 2
    // gives 1 and 2.
    EXPECT_EQ(Send({{0xB2, 0, 6}, {0xB2, 0, 9}, {0xB2, 6, 1}, {0xB2, 13, 2}}),
              "cc 0 0;cc 32 6;cc 0 1;cc 32 2;");
    EXPECT_THAT(m_engine->TakeLog().mappedControllers, ElementsAre(Pair(0x01090200, 1), Pair(0x04010200, 2)));
}

TEST_F(MidiInputTest, AProgramChangeGivesAnUnheardChannelToAFreePartWithItsBank) {
    // Receive channel 16 lies outside 0 to 15, so parts 4 and 6 hear nothing and channels 4 and 6
    // have no listener.
    for (const int part : {4, 6}) {
        m_engine->Part(part).SetReceiveChannel(16);
    }
    // The bank arrives while no part listens to channel 6, so it has to be kept until the program
    // change assigns one. Part 4, the lower of the two free parts, then gets channel 6, bank 4 and
    // program 3.
    Send({{0xB6, 32, 4}, {0xC6, 3, 0}});
    const CPartParam& param = m_engine->Part(4).GetParam();
    EXPECT_THAT((std::array{param.GetReceiveChannel(), param.GetBankWord(), param.GetProgram()}),
                ElementsAre(6, 4, 3));
    // Part 4 moved to channel 6, which leaves channel 4 as the one without a part.
    EXPECT_EQ(m_engine->Synth().GetChannels().FindFreeChannel(), 4);
}

TEST(ControlChangeMapTest, AParameterHasOneControllerAndAControllerOneParameter) {
    CControlChangeMap map;
    // Moving the code to controller 10 clears its old place at controller 7 and pushes out
    // 0x01080000, which controller 10 had before.
    EXPECT_TRUE(map.Assign(0x01070000, 0, 10));
    EXPECT_EQ(map.Get(0, 7), 0x0D000000u);
    EXPECT_EQ(map.Find(0x01070000), (ControllerAddress{0, 10}));
    EXPECT_EQ(map.Find(0x01080000), std::nullopt);
    // Controllers 0, 32 and 120 and channels outside 0 to 15 are refused, and a refused call must
    // leave the earlier binding alone.
    for (const auto& [channel, controller] : {std::pair{0, 0}, {0, 32}, {0, 120}, {16, 7}, {-1, 7}}) {
        EXPECT_FALSE(map.Assign(0x01070000, channel, controller));
    }
    EXPECT_EQ(map.Get(0, 10), 0x01070000u);
}

TEST(ControlChangeMapTest, EachPresetBindsItsControllersOnEveryChannel) {
    // Controller, then the code for part 0; every channel has the same with its own number as the part.
    const std::vector<std::pair<int, ParamId>> normal = {
        {5, 0x011D0000},  {7, 0x01070000},  {10, 0x01080000}, {16, 0x011A0000}, {17, 0x011B0000},
        {18, 0x010D0000}, {19, 0x01310000}, {20, 0x01240000}, {21, 0x012D0000}, {22, 0x012E0000},
        {23, 0x011F0000}, {24, 0x012F0000}, {25, 0x01300000}, {26, 0x01230000}, {27, 0x010E0000},
        {28, 0x010F0000}, {29, 0x01100000}, {30, 0x01130000}, {31, 0x012C0000}, {33, 0x01320000},
        {65, 0x011C0000}, {68, 0x01360000}, {69, 0x01350000}, {71, 0x010C0000}, {72, 0x01160000},
        {73, 0x01140000}, {74, 0x010B0000}, {75, 0x01150000}, {76, 0x01170000}, {77, 0x01180000},
        {78, 0x01190000}, {80, 0x011E0000}, {91, 0x010A0000}, {93, 0x01090000}};
    const std::vector<std::pair<int, ParamId>> logic = {
        {2, 0x01070000},  {4, 0x01080000},  {5, 0x010A0000},  {6, 0x01090000},  {12, 0x04120000},
        {13, 0x04010000}, {14, 0x05140000}, {15, 0x05020000}, {16, 0x011E0000}, {17, 0x01140000},
        {18, 0x01160000}, {19, 0x010D0000}, {20, 0x01230000}, {21, 0x010E0000}, {22, 0x010F0000},
        {23, 0x01100000}, {24, 0x01130000}};
    const struct {
        int preset;
        const std::vector<std::pair<int, ParamId>>* bindings;
        bool bankSelectMode;
    } cases[] = {{0, nullptr, false}, {1, &normal, false}, {2, &logic, true}};

    CControlChangeMap map;
    map.SetLearning(true);
    // The presets are loaded one over another into the same map, so a binding left from the one
    // before would show up as an extra entry.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        ASSERT_TRUE(map.SetPreset(c.preset));
        std::map<std::pair<int, int>, ParamId> expected;
        for (int channel = 0; c.bindings && channel < 16; ++channel) {
            for (const auto& [controller, code] : *c.bindings) {
                // The channel goes into the second-lowest byte: 0x01070000 on channel 2 becomes
                // 0x01070200.
                expected[{channel, controller}] = code | channel << 8;
            }
        }
        if (c.preset == 1) {
            expected[{0, 3}] = 0x00000000;  // the master volume
        }
        std::map<std::pair<int, int>, ParamId> found;
        for (int channel = 0; channel < 16; ++channel) {
            for (int controller = 0; controller < 128; ++controller) {
                // 0x0D000000 marks a controller without a parameter. Code 0 cannot serve for that,
                // since it is itself a valid binding.
                if (const ParamId code = map.Get(channel, controller); code != 0x0D000000) {
                    found[{channel, controller}] = code;
                }
            }
        }
        EXPECT_EQ(found, expected);
        EXPECT_EQ(map.IsBankSelectMode(), c.bankSelectMode);
        EXPECT_TRUE(map.IsLearning());
    }
    // An unknown preset is refused and preset 2 stays in force, with its mode and its bindings.
    EXPECT_FALSE(map.SetPreset(3));
    EXPECT_TRUE(map.IsBankSelectMode());
    EXPECT_EQ(map.Get(0, 2), 0x01070000u);
}

TEST(ControlChangeMapTest, ItsRecordIsChannelByChannelWithTheBankSelectModeLast) {
    // 16 channels of 120 controllers with 4 bytes each make 7680, and one more byte holds the
    // mode.
    std::array<uint8_t, 7681> record;
    CControlChangeMap map;
    map.CopyTo(record);
    // Channel 15, controller 93 starts at byte 7572. Its code 0x01090F00 is stored low byte first,
    // and the unassigned controller 94 follows.
    EXPECT_THAT(std::span(record).subspan((15 * 120 + 93) * 4, 8), ElementsAre(0, 15, 9, 1, 0, 0, 0, 0x0D));
    int assigned = 0;
    // The highest byte of each code is the fourth, so the walk starts at 3. A new map has the 34
    // bindings of the normal preset on 16 channels and the master volume: 545.
    for (size_t category = 3; category < 7680; category += 4) {
        assigned += record[category] != 0x0D;
    }
    EXPECT_EQ(assigned, 16 * 34 + 1);

    record[3] = 1;  // controller 0, which is kept but never looked up
    // Any mode byte but 0 would do to switch the mode on; 2 shows that it is written back as 1 and
    // not copied.
    record.back() = 2;
    map.CopyFrom(record);
    EXPECT_EQ(map.Get(0, 0), 0x0D000000u);
    map.CopyTo(record);
    EXPECT_EQ(record[3], 1);
    EXPECT_EQ(record.back(), 1);
}

}  // namespace
}  // namespace tessavilan
