/*
 * Tests the saved performance: its byte layout, the round trip through save and load, and how bad
 * input is handled. Save gives the bare image, while GetPerformanceImage puts 16 bytes in front of
 * it. Most tests compare images before and after, because a byte that differs shows any state that
 * was lost or changed. Loading posts 0x0B000000 as its last code, and tests that count codes drain
 * the queue first.
 */
#include <random>

#include "facade_fixture.h"
#include "params/program_bank.h"
#include "platform/byte_order.h"

namespace tessavilan {
namespace {

constexpr size_t kPartSize = 18681;

// Parts follow the 27 bytes of master values: part 15 starts at 280242, and the sixteen parts end
// at 298923, where the reverb begins.
constexpr size_t PartAt(int part) {
    return 27 + part * kPartSize;
}

class Performance : public CFacadeTest {
protected:
    std::vector<uint8_t> Save() {
        // Filled with 0xEE, so that a byte which saving leaves unwritten cannot pass for a zero.
        std::vector<uint8_t> image(308756, 0xEE);
        EXPECT_TRUE(m_access.SavePerformance(image));
        return image;
    }

    // Tries random values on random parameters of every category that a performance holds.
    void Scramble(unsigned seed) {
        std::mt19937 random(seed);
        const auto below = [&](unsigned limit) { return static_cast<int>(random() % limit); };
        m_access.ApplyEnsembleTemplate(below(14), kSetNormal);
        for (int count = 0; count < 6000; ++count) {
            // Part parameters stand three times among the nine choices, since they are the most
            // numerous.
            const auto category =
                static_cast<ParamCategory>(std::array{0, 1, 1, 1, 2, 3, 4, 5, 14}[below(9)]);
            // Six master numbers stop short of the user's options, which a performance must not
            // bring back.
            const int number = below(category == kParamPart ? 55 : category == kParamMaster ? 6 : 21);
            // Half the values are 0 to 17, most others -64 to 127 and a few up to 4999, so narrow
            // and wide ranges both get hits. Many sets are refused, which does no harm here.
            const int value = below(2) ? below(18) : below(10) ? below(192) - 64 : below(5000);
            Set(MakeParamId(category, number, below(16), 21 + below(88)), value);
        }
        const int channel = below(16);
        m_synth.Control(channel, 101, 0);  // the fine tune by RPN, which is not in whole cents
        m_synth.Control(channel, 100, 1);
        m_synth.Control(channel, 6, below(128));
        m_access.SetToneName(below(16), std::string(below(32), 'n'), kSetNormal);
        m_access.AssignController(0x04090000, below(16), 40 + below(20));
        m_access.AssignAutomationSlot(0, MakePartId(PartParam::Cutoff, below(16)));
    }
};

// A failure gives one offset, not two listings of 300 KB.
size_t FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // Gives a.size() when nothing differs, so callers compare the result with the size. Both
    // images must have the same length.
    return std::ranges::mismatch(a, b).in1 - a.begin();
}

TEST_F(Performance, HasEachValueAtItsOffset) {
    Set(0x00000000, 77);
    SelectTone(15, 1, 6, 2);
    Set(0x01010F00, 16);
    Set(0x01070F00, 11);
    Set(0x01080F00, -12);
    Set(0x01090F00, 13);
    Set(0x010A0F00, 14);
    Set(0x010D0F00, 15);
    Set(0x04000000, 0);
    Set(0x04010000, 21);
    m_access.SelectChorusPreset(4, kSetNormal);
    m_access.SetPartOutput(15, 3, kSetNormal);
    m_access.SetMultiOutput(true, kSetNormal);

    const std::vector<uint8_t> image = Save();
    const auto at = [&](size_t offset, size_t count) {
        return std::vector<int>(&image[offset], &image[offset] + count);
    };
    EXPECT_EQ(image[0], 77);
    // Pan is stored with 64 added, so -12 is 52. The 14 of 0x010A comes before the 13 of 0x0109,
    // unlike the order of their numbers.
    EXPECT_THAT(at(PartAt(15), 12), ElementsAre(1, 6, 1, 2, 16, 1, 11, 52, 14, 13, 1, 15));
    EXPECT_EQ(AsText(std::span(image).subspan(PartAt(0) + 451, 5)), "Tone ");
    EXPECT_EQ(AsText(std::span(image).subspan(PartAt(9) + 1399, 5)), "Set 0");
    EXPECT_THAT(at(298923, 6), ElementsAre(3, 0, 56, 0, 84, 0));
    // Sixteen-bit values have the low byte first: 700 is 188, then 2.
    EXPECT_THAT(at(298965, 5), ElementsAre(21, 2, 1, 700 % 256, 700 / 256));
    EXPECT_THAT(at(299008, 3), ElementsAre(80, 70, 0));
    EXPECT_THAT(at(299025, 2), ElementsAre(3, 1));
    // The map has 120 codes a channel, so controller 7 of the second channel is entry 127.
    EXPECT_EQ(LoadLittle<uint32_t>(image, 299027 + 4 * (120 + 7)), 0x01070100u);
    EXPECT_THAT(at(306708, 4), ElementsAre(5, 1, 4, 0));
    // Saving must clear the unused tail, which Save had filled with 0xEE.
    EXPECT_THAT(at(306712, 2044), testing::Each(0));
}

TEST_F(Performance, WhatWeSavedLoadsAndSavesBackByteForByte) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Scramble(seed);
        Set(0x01260300, 0);
        SelectTone(4, 0, 6, 1);
        m_access.StoreUserProgram(5, 6, 0, kSetNormal);  // refers to a rhythm set, but may play a tone
        std::vector<uint8_t> saved = Save();

        // A second scramble leaves other values in place, so the load has to replace them all.
        Scramble(seed + 100);
        saved[3] = seed % 2;  // tone remain is the user's option, and changes what a program change keeps
        // Saving writes the current option into byte 3, so the option has to match the patched
        // byte or the images would differ there.
        Set(0x000A0000, saved[3]);
        ASSERT_TRUE(m_access.LoadPerformance(saved));
        EXPECT_EQ(FirstDifference(Save(), saved), saved.size()) << seed;
        m_synth.RunBlocks(4);  // through the effects' restarts
        EXPECT_EQ(FirstDifference(Save(), saved), saved.size()) << seed;
    }
}

TEST_F(Performance, KeepsAReverbTypeThatOnlyAPresetCanChoose) {
    std::vector<uint8_t> presets = m_access.GetReverbPresetImage();
    // Rows of 60 bytes follow the first 16, so row 5 has its type at 16 + 300 + 12 = 328. Loading
    // the list recalls that row.
    presets[16 + 5 * 60 + 12] = 1;  // the type of the current row
    m_access.SetReverbPresetImage(presets);
    // The parameter reads 2 for this type, so the unit itself has to be asked for the real one
    // further down.
    EXPECT_EQ(Get(0x04020000), 2);
    const std::vector<uint8_t> saved = Save();

    m_access.SelectReverbPreset(0, kSetNormal);
    m_access.LoadPerformance(saved);
    EXPECT_EQ(m_synth.Dsp().GetReverb().GetType(), 1);
    EXPECT_EQ(FirstDifference(Save(), saved), saved.size());
}

TEST_F(Performance, ALoadedOneSoundsAsTheSavedOneDid) {
    const auto play = [](CTestSynth& synth) {
        synth.RunBlocks(4);
        // A pitch bend above the centre: 96 * 128 is 12288, against 8192 for no bend.
        synth.Send(0xE0, 0, 96);
        synth.NoteOn(0, 60);
        return synth.Render(40);
    };
    Set(0x00000000, 90);
    Set(0x00010000, 4450);
    Set(0x010E0000, 1);
    Set(0x01100000, 9);
    Set(0x01230000, 12);
    Set(0x04080000, 3);

    CTestSynth other(m_synth.Environment());
    ASSERT_TRUE(other.Access().SetPerformanceImage(m_access.GetPerformanceImage()));
    EXPECT_EQ(other.TakeNotifications().back(), 0x0B000000u);
    const std::vector<float> saved = play(m_synth);
    // Two silent renderings would also match, so there has to be some sound.
    EXPECT_GT(*std::ranges::max_element(saved), 0.01f);
    EXPECT_THAT(play(other), testing::Pointwise(testing::FloatNear(1e-4f), saved));
}

TEST_F(Performance, AFileOfTheWrongSizeOrKindChangesNothing) {
    const std::vector<uint8_t> file = m_access.GetPerformanceImage();
    ASSERT_EQ(file.size(), 308772u);
    EXPECT_EQ(LoadBig<uint64_t>(file, 0), 0xF19D39821FD2460Du);
    EXPECT_EQ(LoadBig<uint64_t>(file, 8), 0x83AF581F4A708D57u);
    Set(0x01070000, 1);
    Forget();

    std::vector<uint8_t> foreign = file;
    foreign[15] ^= 1;
    EXPECT_FALSE(m_access.SetPerformanceImage(foreign));
    EXPECT_FALSE(m_access.SetPerformanceImage(std::span(file).first(file.size() - 1)));
    // Shorter than even the leading 16 bytes, so the size has to be checked before they are read.
    EXPECT_FALSE(m_access.SetPerformanceImage(std::span(file).first(3)));
    EXPECT_FALSE(m_access.SetPartImage(0, std::span(file).first(kPartSize + 1)));
    EXPECT_FALSE(m_access.SetPartImage(16, m_access.GetPartImage(0)));
    EXPECT_EQ(Get(0x01070000), 1);
    EXPECT_THAT(Posted(), IsEmpty());
}

TEST_F(Performance, WildValuesAreBroughtIntoRange) {
    std::vector<uint8_t> image = Save();
    image[1] = 0;                                 // polyphony
    image[2] = 0;                                 // tempo
    StoreLittle<uint32_t>(image, 5, 0x7FC00000);  // a NaN for the tune
    image[PartAt(0) + 6] = 200;                   // volume
    image[PartAt(0) + 7] = 0;                     // pan
    image[PartAt(0) + 10 + 4] = 100;              // cutoff
    image[PartAt(0) + 451 + 29] = 255;            // the tone's portamento time
    image[298923] = 9;                            // reverb type
    StoreLittle<int16_t>(image, 298925 + 4, -5);  // reverb size
    image[299010] = 4;                            // bus
    image[306708] = 16;                           // preset row
    // Volume and pan out of range keep what the part had before the load, here 55 and -14. Most
    // other values go to their nearest limit, such as a cutoff of 100 to 63.
    Set(0x01070000, 55);

    ASSERT_TRUE(m_access.LoadPerformance(image));
    const std::pair<ParamId, int> expected[] = {
        {0x00030000, 1}, {0x01070000, 55}, {0x01080000, -14}, {0x010B0000, 63}, {0x011D0000, 127},
        {0x04020000, 3}, {0x040A0000, 8},  {0x0E020000, 3},   {0x04120000, 15},
    };
    for (const auto& [id, value] : expected) {
        EXPECT_EQ(Get(id), value) << Hex(id);
    }
    EXPECT_GT(m_synth.Engine().GetSystem().GetTempo(), 0);
    EXPECT_EQ(m_synth.Engine().GetSystem().GetMasterTune().cents, 0.0f);
}

TEST_F(Performance, ADamagedImageStillPlaysAndSettlesAtOnce) {
    const std::vector<uint8_t> sound = Save();
    std::mt19937 random(7);
    // With 1 every byte is replaced, with 200 about one in 200, so both plain noise and nearly
    // intact images are tried.
    for (const unsigned oneIn : {1, 1, 3, 3, 20, 20, 200, 200}) {
        std::vector<uint8_t> image = sound;
        for (uint8_t& byte : image) {
            byte = random() % oneIn == 0 ? static_cast<uint8_t>(random()) : byte;
        }
        ASSERT_TRUE(m_access.LoadPerformance(image));
        // What the first load made of the damage is saved, and loading that must change nothing
        // more: one pass has to settle every value.
        const std::vector<uint8_t> mended = Save();
        m_access.LoadPerformance(mended);
        EXPECT_EQ(FirstDifference(Save(), mended), mended.size());

        m_access.SetAutomationValue(0, m_access.GetAutomationValue(0));
        for (int channel = 0; channel < 16; ++channel) {
            m_synth.NoteOn(channel, 40 + channel);
            // Leaves out bank select MSB at 0 and the mode messages from 120 on, such as all notes
            // off.
            for (int controller = 1; controller < 120; ++controller) {
                m_synth.Control(channel, controller, static_cast<int>(random() % 64));
            }
        }
        EXPECT_THAT(m_synth.Render(8),
                    testing::Each(testing::Truly([](float x) { return std::isfinite(x); })));
    }
}

TEST_F(Performance, APartImageUndoesBrowsing) {
    Set(0x010B0200, 30);
    Set(0x011D0200, 99);
    const std::vector<uint8_t> whole = Save();
    const std::vector<uint8_t> part = m_access.GetPartImage(2);
    // A part image is the bare slice of the whole one, with nothing in front.
    EXPECT_TRUE(std::ranges::equal(part, std::span(whole).subspan(PartAt(2), kPartSize)));

    SelectTone(2, 0, 6, 0);
    Set(0x01080200, 40);
    EXPECT_TRUE(m_access.SetPartImage(2, part));
    EXPECT_EQ(FirstDifference(Save(), whole), whole.size());
    EXPECT_EQ(Posted().back(), 0x0B000000u);
}

TEST_F(Performance, TheHostsOneProgramIsTheLiveState) {
    CVstProgramBank& programs = m_access.Programs();
    Set(0x010B0200, 30);
    const std::vector<uint8_t> live = Save();
    Forget();

    // There is only program 0; asking for another fails and posts nothing.
    EXPECT_FALSE(programs.SetProgram(1));
    EXPECT_THAT(Posted(), IsEmpty());
    EXPECT_TRUE(programs.SetProgram(0));
    EXPECT_THAT(Posted(), testing::Contains(0x0B000000).Times(1));
    EXPECT_EQ(FirstDifference(Save(), live), live.size());
    // Selecting the live program sends 64 controller changes even though no value changed.
    EXPECT_EQ(Sent().size(), 16u * 4);  // each part's volume, pan and sends

    EXPECT_EQ(programs.GetProgramName(), "default");
    programs.SetProgramName(std::string(30, 'p'));
    EXPECT_TRUE(programs.CopyProgram(0));
    EXPECT_FALSE(programs.CopyProgram(-1));
    // Program names are cut to 23 characters.
    EXPECT_EQ(programs.GetProgramNameIndexed(0), std::string(23, 'p'));
    EXPECT_EQ(programs.GetProgramNameIndexed(1), std::nullopt);
}

}  // namespace
}  // namespace tessavilan
