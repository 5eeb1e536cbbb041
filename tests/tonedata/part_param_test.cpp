/*
 * Checks a part's parameter record against its two byte images: the raw one of 504 bytes, and the
 * saved one of 441, which leaves out what belongs to the part and not to the program. The kFields
 * table gives the range, initial value and offsets of the plain fields, and several tests walk it
 * through getter and setter pointers. EditedRecord moves those fields off their initial values, so
 * that one which is lost, misplaced or wrongly copied shows. The last two tests cover modulation
 * depth and tuning, which keep one setting in several forms.
 */
#include "tonedata/part_param.h"

#include <gmock/gmock.h>

#include <cmath>
#include <random>

namespace tessavilan {
namespace {

using RawImage = std::array<uint8_t, 504>;
using SavedImage = std::array<uint8_t, 441>;

RawImage RawOf(const CPartParam& param) {
    RawImage image;
    image.fill(0xEE);
    param.SaveRaw(image);
    return image;
}

SavedImage SavedOf(const CPartParam& param) {
    SavedImage image;
    // A filler that shows up any byte which Save leaves unwritten; the test of the offsets looks
    // for it.
    image.fill(0xEE);
    EXPECT_EQ(param.Save(image), 441u);
    return image;
}

struct CountingObserver final : CPartParamObserver {
    void OnModifiedChanged() override { ++count; }
    int count = 0;
};

constexpr int kOwn = -1;  // in place of an offset in the saved image

// Supplies the first three members: CASE(Cutoff) gives the name "Cutoff" and pointers to GetCutoff
// and SetCutoff.
#define CASE(name) #name, &CPartParam::Get##name, &CPartParam::Set##name

// The last two members are byte offsets. Cutoff runs from -63 to 63, starts at 0, and lies at byte
// 40 of the raw image and byte 4 of the saved one. A field marked kOwn does not travel with a
// program and does not set the modified flag.
constexpr struct FieldCase {
    const char* name;
    int (CPartParam::*get)() const;
    bool (CPartParam::*set)(int);
    int minimum, maximum, initial, raw, saved;
} kFields[] = {
    {CASE(PartIndex), 0, 15, 0, 12, kOwn},
    {CASE(ReceiveChannel), 0, 16, 0, 16, kOwn},
    {CASE(BankWord), 0, 16383, 0, 20, kOwn},
    {CASE(Program), 0, 127, 0, 24, kOwn},
    {CASE(SameNoteMode), 0, 1, 1, 28, kOwn},
    {CASE(Character), -36, 36, 0, 36, 1},
    {CASE(PolyFlag), 0, 1, 1, 37, 2},
    {CASE(MuteFlag), 0, 1, 0, 38, kOwn},
    {CASE(CoarseTune), -48, 48, 0, 39, 3},
    {CASE(Cutoff), -63, 63, 0, 40, 4},
    {CASE(Resonance), -63, 63, 0, 41, 5},
    {CASE(BendRange), 0, 24, 2, 42, 6},
    {CASE(Volume), 0, 127, 100, 43, kOwn},
    {CASE(Pan), -64, 63, 0, 44, kOwn},
    {CASE(VibratoRate), -63, 63, 0, 45, 7},
    {CASE(VibratoDepth), -63, 63, 0, 46, 8},
    {CASE(VibratoDelay), -63, 63, 0, 47, 9},
    {CASE(TremoloRate), -63, 63, 0, 48, 10},
    {CASE(TremoloDepth), -63, 63, 0, 49, 11},
    {CASE(EnvAttack), -63, 63, 0, 50, 12},
    {CASE(EnvDecay), -63, 63, 0, 51, 13},
    {CASE(EnvRelease), -63, 63, 0, 52, 14},
    {CASE(VelDynamicsSens), -63, 63, 0, 53, 15},
    {CASE(VelCurve), -2, 2, 0, 54, 16},
    {CASE(EqSwitch), 0, 1, 0, 55, 17},
    {CASE(EqLowGain), -12, 12, 0, 56, 18},
    {CASE(EqMidGain), -12, 12, 0, 57, 19},
    {CASE(EqMidFreq), 0, 16, 7, 58, 20},
    {CASE(EqMidQ), 0, 4, 1, 59, 21},
    {CASE(EqHighGain), -12, 12, 0, 60, 22},
    {CASE(ReverbSend), 0, 127, 40, 61, kOwn},
    {CASE(ChorusSend), 0, 127, 0, 62, kOwn},
    {CASE(ModDepth), 0, 127, 37, 70, 23},
    {CASE(FineTune), -100, 100, 0, 88, 36},
    {CASE(VelSwitchSens), -63, 63, 0, 364, 301},
    {CASE(RandModDepth), -63, 63, 0, 399, 334},
    {CASE(RandModRate), -63, 63, 0, 400, 335},
    {CASE(StereoOff), 0, 127, 0, 489, 424},
    {CASE(VelAttackSens), -63, 63, 0, 490, 425},
    {CASE(ModFadeSwitch), 0, 1, 0, 491, 426},
    {CASE(PhraseNumber), 0, 34, 0, 492, 427},
    {CASE(PreviewKey), 0, 127, 0, 500, 437},
};

// A value other than the field's initial one.
int EditedValue(const FieldCase& field) {
    // Cutoff, which starts at 0 between -63 and 63, gives -63; Program, which starts at its
    // minimum of 0, gives 127.
    return field.minimum != field.initial ? field.minimum : field.maximum;
}

CPartParam EditedRecord() {
    CPartParam param;
    for (const FieldCase& field : kFields) {
        (param.*field.set)(EditedValue(field));
    }
    param.SetScaleTune(11, -5);
    param.SetKeyCoarse(21, 48);
    param.SetKeyFine(22, -50);
    param.SetKeyLevel(108, 127);
    param.SetKeyStereoOff(108, 1);
    // The longest name that fits: 31 characters and a terminator fill the 32 bytes set aside for
    // it.
    param.SetName("Thirty-one characters, no more.");
    param.SetKeyRange(50, 10);
    param.SetCategoryCode(502);
    return param;
}

TEST(PartParam, SettersKeepTheirRangesAndOnlyAProgramsFieldsMarkItModified) {
    for (const FieldCase& field : kFields) {
        SCOPED_TRACE(field.name);
        CPartParam param;
        EXPECT_EQ((param.*field.get)(), field.initial);
        // A field whose maximum is 1 is a switch and refuses nothing: any value but 0 turns it on,
        // as the -7 below checks.
        if (field.maximum > 1) {
            EXPECT_FALSE((param.*field.set)(field.minimum - 1));
            EXPECT_FALSE((param.*field.set)(field.maximum + 1));
            EXPECT_EQ(RawOf(param), RawOf({}));
        }
        EXPECT_TRUE((param.*field.set)(field.minimum));
        EXPECT_EQ((param.*field.get)(), field.minimum);
        EXPECT_TRUE((param.*field.set)(field.maximum > 1 ? field.maximum : -7));
        EXPECT_EQ((param.*field.get)(), field.maximum);
        EXPECT_EQ(param.IsModified(), field.saved != kOwn);
    }
}

TEST(PartParam, RefusesWrongNotesNamesAndKeyRanges) {
    CPartParam param = EditedRecord();
    const RawImage before = RawOf(param);
    EXPECT_FALSE(param.SetKeyCoarse(20, 1));
    EXPECT_FALSE(param.SetKeyFine(109, 1));
    EXPECT_FALSE(param.SetKeyFine(60, 51));
    EXPECT_FALSE(param.SetScaleTune(12, 1));
    EXPECT_FALSE(param.SetName(std::string(32, 'x')));
    // The high end comes first, and the low end must be strictly below it.
    EXPECT_FALSE(param.SetKeyRange(40, 40));
    EXPECT_FALSE(param.SetKeyRange(128, 0));
    EXPECT_EQ(RawOf(param), before);
    // A note outside 21 to 108 has no settings of its own and reads as the default level.
    EXPECT_EQ(param.GetKeyLevel(109), 64);

    // Unlike the setters above, this one limits the value and reports success.
    EXPECT_TRUE(param.SetScaleTune(4, 100));
    EXPECT_EQ(param.GetScaleTune(4), 63);
}

TEST(PartParam, FieldsLieAtTheirOffsetsInBothImages) {
    const RawImage raw = RawOf(EditedRecord());
    const SavedImage saved = SavedOf(EditedRecord());
    for (const FieldCase& field : kFields) {
        // One byte is compared, in two's complement: a Cutoff of -63 is 193, and a BankWord of
        // 16383 is 255, its low byte.
        const auto expected = static_cast<uint8_t>(EditedValue(field));
        EXPECT_EQ(raw[field.raw], expected) << field.name;
        EXPECT_TRUE(field.saved == kOwn || saved[field.saved] == expected) << field.name;
    }
    // The raw image has a run of 88 bytes for the keys' coarse tuning, then one for fine tuning
    // and one for level; the saved image keeps the three bytes of a key together. Key 22's fine
    // tuning is thus at 188 + 1 = 189 in the raw image and at 37 + 3 + 1 = 41 in the saved one.
    // The values 246 and 1 are category 502, low byte first.
    const struct {
        int raw, saved, value;
    } others[] = {{32, 0, 1},     {83, 35, 251},   {100, 37, 48}, {189, 41, 206}, {363, 300, 127},
                  {362, 297, 64}, {365, 302, 'T'}, {396, 333, 0}, {488, 423, 1},  {397, 435, 50},
                  {398, 436, 10}, {496, 431, 246}, {497, 432, 1}, {503, 440, 0}};
    for (const auto& other : others) {
        EXPECT_EQ(raw[other.raw], other.value) << other.raw;
        EXPECT_EQ(saved[other.saved], other.value) << other.saved;
    }
    EXPECT_EQ(LoadLittle<uint32_t>(raw, 84), 0xC2C80000);  // -100.0f
    // Setting the fine tune in cents leaves the 14-bit form at its centre of 8192. The frequency
    // does follow: 440 Hz lowered by 100 cents is 415.3 Hz, held in tenths.
    EXPECT_EQ(LoadLittle<int32_t>(raw, 92), 8192);
    EXPECT_EQ(LoadLittle<int32_t>(raw, 96), 4153);
    EXPECT_THAT(saved, testing::Each(testing::Ne(0xEE)));
}

TEST(PartParam, LoadCopyAndResetAllTouchOnlyWhatTravelsWithAProgram) {
    const CPartParam edited = EditedRecord();
    CPartParam loaded;
    // The loaded high of 50 is below this low of 55, so checking it against the old range would
    // wrongly refuse a valid pair.
    loaded.SetKeyRange(105, 55);  // wholly above the range that is loaded
    EXPECT_EQ(loaded.Load(SavedOf(edited)), 441u);
    CPartParam copied;
    copied.CopyFrom(edited);
    CPartParam reset = edited;
    reset.ResetAll();

    for (const FieldCase& field : kFields) {
        const bool own = field.saved == kOwn;
        EXPECT_EQ((loaded.*field.get)(), own ? field.initial : EditedValue(field)) << field.name;
        EXPECT_EQ((copied.*field.get)(), own ? field.initial : EditedValue(field)) << field.name;
        EXPECT_EQ((reset.*field.get)(), own ? EditedValue(field) : field.initial) << field.name;
    }
    EXPECT_EQ(SavedOf(loaded), SavedOf(edited));
    EXPECT_EQ(SavedOf(reset), SavedOf({}));
    EXPECT_FALSE(copied.IsModified());
    // CopyFrom does not carry the modified flag, which is byte 0 of the saved image, so it is set
    // here to make the images comparable.
    copied.SetModified(true);
    EXPECT_EQ(SavedOf(copied), SavedOf(edited));
}

TEST(PartParam, ResetRestoresTheMixButNotTheRouting) {
    CPartParam param = EditedRecord();
    param.Reset();
    CPartParam expected;
    // Reset leaves these four fields as EditedRecord set them. It does restore volume, pan and the
    // sends, which ResetAll keeps.
    expected.SetPartIndex(15);
    expected.SetReceiveChannel(16);
    expected.SetBankWord(16383);
    expected.SetProgram(127);
    EXPECT_EQ(RawOf(param), RawOf(expected));
}

TEST(PartParam, ObserverHearsEachChangeOfTheModifiedFlagOnce) {
    CountingObserver observer;
    CPartParam param;
    param.SetObserver(&observer);
    param.SetCutoff(1);
    param.SetName("Edited");
    EXPECT_EQ(observer.count, 1);
    param.SetModified(false);
    param.SetModified(false);
    EXPECT_EQ(observer.count, 2);
    // Calls the observer once although the flag is already off. The two loads that follow turn the
    // flag on without a call.
    param.ResetAll();
    EXPECT_EQ(observer.count, 3);
    param.Load(SavedOf(EditedRecord()));
    param.LoadRaw(RawOf(EditedRecord()));
    EXPECT_TRUE(param.IsModified());
    EXPECT_EQ(observer.count, 3);
}

TEST(PartParam, RawImageComesBackByteForByteButForItsFirstThreeWords) {
    CPartParam source = EditedRecord();
    source.SetName("Short");
    source.ModDepth().SetSemitones(12);
    source.ModDepth().SetFraction(127);
    source.FineTune().SetFrom14Bit(12345);
    RawImage image = RawOf(source);
    // Bytes 380 and 396 lie behind the terminator of "Short", at 370, and must survive with the
    // name. Bytes 0 and 11 belong to the first three words, which are written back as 0.
    for (const int unused : {0, 11, 22, 63, 71, 380, 396}) {
        image[unused] = 0x5A;
    }
    CPartParam param;
    param.LoadRaw(image);
    image[0] = image[11] = 0;
    EXPECT_EQ(RawOf(param), image);
    EXPECT_EQ(param.GetName(), "Short");
}

TEST(PartParam, LoadingAKeyRangeThatIsInsideOutKeepsAValidOne) {
    const struct {
        uint8_t high, low;
        int expectedHigh, expectedLow;
    } cases[] = {{70, 90, 70, 40}, {30, 60, 80, 60}, {10, 100, 80, 40}};
    // When the pair is inside out, each end is taken only if it fits. In the first case 70 is
    // above the old low of 40 and is taken, but 90 is not below it, so 40 stays. In the second, 30
    // is refused and 60 is taken.
    for (const auto& c : cases) {
        CPartParam param;
        param.SetKeyRange(80, 40);
        SavedImage image = SavedOf(param);
        image[435] = c.high;
        image[436] = c.low;
        param.Load(image);
        EXPECT_EQ(param.GetKeyRangeHigh(), c.expectedHigh);
        EXPECT_EQ(param.GetKeyRangeLow(), c.expectedLow);
    }
}

TEST(PartParam, WhateverIsLoadedEndsInRange) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        RawImage junk;
        for (uint8_t& byte : junk) {
            // Round 0 gives all ones to LoadRaw and round 1 gives them to Load. The fixed seed
            // makes the later rounds repeatable.
            byte = static_cast<uint8_t>(round < 2 ? 0xFF : random());  // all ones is a NaN
        }
        CPartParam param;
        if (round % 2 == 0) {
            param.LoadRaw(junk);
        } else {
            param.Load(std::span(junk).first<441>());
        }
        for (const FieldCase& field : kFields) {
            ASSERT_GE((param.*field.get)(), field.minimum) << field.name;
            ASSERT_LE((param.*field.get)(), field.maximum) << field.name;
        }
        ASSERT_LE(std::abs(param.GetKeyCoarse(108)), 48);
        ASSERT_LE(param.GetKeyLevel(21), 127);
        ASSERT_LE(std::abs(param.GetScaleTune(11)), 63);
        ASSERT_LT(param.GetName().size(), 32u);
        ASSERT_LT(param.GetKeyRangeLow(), param.GetKeyRangeHigh());
        ASSERT_GE(param.GetCategoryCode(), 0);
        ASSERT_EQ(param.GetPhraseNumber(), 0);
        // Tuning by frequency can slightly exceed 100 cents, as 4662 does with 100.13. A NaN that
        // survived loading would fail here, since it compares as less than nothing.
        ASSERT_LT(std::abs(param.FineTune().cents), 101);
        ASSERT_LE(std::abs(param.ModDepth().cents - 650), 650);
    }
}

TEST(ModDepth, FollowsASquareLawAndInvertsIt) {
    CModDepth depth;
    // Limited to 127, the top of the 7-bit scale, which stands for 600 cents.
    depth.Set(200);
    EXPECT_NEAR(depth.cents, 600, 0.001);
    EXPECT_EQ(depth.semitones, 6);
    depth.Set(100);  // 372.0 cents; 72 cents are 92.2 of 128
    EXPECT_EQ(depth.semitones, 3);
    EXPECT_EQ(depth.fraction, 92);
    for (int value = 0; value < 128; ++value) {
        depth.Set(value);
        EXPECT_EQ(ModDepthToMidi(depth.cents), value);
    }

    depth.SetSemitones(1);
    depth.SetFraction(64);
    // One semitone is 100 cents, and 64 of 128 adds 50. Going back, 127 * sqrt(150 / 600) is 63.5,
    // which is expected as 63.
    EXPECT_EQ(depth.cents, 150);
    EXPECT_EQ(depth.value7Bit, 63);
    depth.SetSemitones(99);
    EXPECT_EQ(depth.cents, 1200);
    // Depths above 600 cents are beyond the 7-bit scale and read as its maximum.
    EXPECT_EQ(depth.value7Bit, 127);
}

TEST(TuneValue, DerivesItsOtherForms) {
    CTuneValue tune;
    tune.SetFrom14Bit(4000);
    // (4000 - 8192) * 100 / 8192, as 8192 is the centre.
    EXPECT_FLOAT_EQ(tune.cents, -51.171875f);
    EXPECT_EQ(tune.wholeCents, -51);
    EXPECT_EQ(tune.frequency, 4272);

    tune.SetFromFrequency(4662);
    EXPECT_NEAR(tune.cents, 100.13, 0.01);
    EXPECT_EQ(tune.wholeCents, 100);
    // SetFromFrequency leaves the 14-bit form as it was.
    EXPECT_EQ(tune.value14Bit, 4000);

    std::array<uint8_t, 16> image;
    tune.Save(image);
    CTuneValue loaded;
    loaded.Load(image);
    EXPECT_TRUE(loaded == tune);
}

}  // namespace
}  // namespace tessavilan
