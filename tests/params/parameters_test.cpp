/*
 * Checks the parameter interface code by code: accepted ranges, values read back, codes posted and
 * controller changes sent. Most tests are tables whose rows run in turn on one synth, so a row can
 * depend on what earlier rows left behind. Order matters inside a row too: Forget comes just
 * before the call under test, and Posted and Sent empty their queues as they are read. Later tests
 * cover tones, temperaments, names, user programs and outputs, which change several values at
 * once.
 */
#include <map>

#include "facade_fixture.h"

namespace tessavilan {
namespace {

using Parameters = CFacadeTest;

// Both limits belong to the range: each must be accepted, and the values one beyond must not.
struct Ranged {
    ParamId id;
    int min;
    int max;
};

// Every value that refuses what lies outside its range: of part 3, and of key 60 of part 10.
constexpr Ranged kRefusing[] = {
    {0x01010200, 0, 16},   {0x01070200, 0, 127},  {0x01080200, -63, 63}, {0x01090200, 0, 127},
    {0x010A0200, 0, 127},  {0x010B0200, -63, 63}, {0x010C0200, -63, 63}, {0x010D0200, -36, 36},
    {0x010F0200, -12, 12}, {0x01100200, -12, 12}, {0x01110200, 0, 16},   {0x01120200, 0, 4},
    {0x01130200, -12, 12}, {0x01140200, -63, 63}, {0x01150200, -63, 63}, {0x01160200, -63, 63},
    {0x01170200, -63, 63}, {0x01180200, -63, 63}, {0x01190200, -63, 63}, {0x011A0200, -48, 48},
    {0x011D0200, 0, 127},  {0x011F0200, 0, 127},  {0x01210200, -63, 63}, {0x01220200, -63, 63},
    {0x01230200, 0, 24},   {0x01240200, -63, 63}, {0x01250200, -2, 2},   {0x012D0200, -63, 63},
    {0x012E0200, -63, 63}, {0x012F0200, -63, 63}, {0x01300200, -63, 63}, {0x0201093C, 0, 127},
    {0x0202093C, -64, 63}, {0x0203093C, -48, 48}, {0x0204093C, -50, 50}, {0x0205093C, 0, 127},
    {0x0206093C, 0, 127},  {0x04010000, 0, 127},  {0x04080000, 0, 125},  {0x04090000, 0, 127},
    {0x040A0000, 1, 8},    {0x040B0000, 0, 20},   {0x040C0000, 0, 127},  {0x040D0000, 0, 127},
    {0x040E0000, 0, 19},   {0x040F0000, -36, 0},  {0x04100000, 0, 5},    {0x04110000, -36, 0},
    {0x05010000, 0, 127},  {0x05020000, 0, 127},  {0x05050000, 0, 125},  {0x05060000, 0, 127},
    {0x05070000, 0, 127},  {0x05080000, 0, 90},   {0x05090000, 0, 127},  {0x050A0000, 0, 2},
    {0x050B0000, 0, 16},   {0x0E020200, 0, 3},
};

// For each row, sets both limits and compares a reading of the whole table before and after, so
// that a value landing in a neighbour's field shows up. Then tries the values just outside.
TEST_F(Parameters, EachTakesItsRangeRefusesTheRestAndMovesNoOther) {
    const auto readAll = [&] {
        std::map<ParamId, int> values;
        for (const Ranged& other : kRefusing) {
            values[other.id] = Get(other.id);
            // The same parameter on part index 5 is read as well, which catches a change that
            // reaches the wrong part.
            values[WithPart(other.id, 5)] = Get(WithPart(other.id, 5));
        }
        return values;
    };
    for (const auto& [id, min, max] : kRefusing) {
        SCOPED_TRACE(Hex(id));
        // The minimum comes last, because the refusals below expect to find it unchanged.
        for (const int value : {max, min}) {
            std::map<ParamId, int> expected = readAll();
            expected[id] = value;
            if (PartOf(id) == 0) {
                expected[WithPart(id, 5)] = value;  // the effects take no notice of the part field
            }
            Forget();
            EXPECT_TRUE(Set(id, value));
            // Contains rather than an exact list, since some parameters post a second code, such
            // as the flag for a modified tone. ChangesPostTheirOwnCodesInEachMode has the exact
            // lists.
            EXPECT_THAT(Posted(), testing::Contains(id));
            EXPECT_EQ(readAll(), expected);
        }
        Forget();
        EXPECT_FALSE(Set(id, min - 1));
        EXPECT_FALSE(Set(id, max + 1));
        EXPECT_EQ(Get(id), min);
        EXPECT_THAT(Posted(), IsEmpty());
        EXPECT_THAT(Sent(), IsEmpty());
    }
}

// Here a value out of range still counts as set: the call succeeds and posts its code. Most rows
// end at the nearer limit, such as 5000 becoming 4662. The key shift ignores 30 and keeps the -24
// of the row before, so those two rows must stay in this order.
TEST_F(Parameters, SomeClampOrIgnoreInsteadOfRefusing) {
    const struct {
        ParamId id;
        int value;
        int reads;
    } cases[] = {
        {0x00000000, 200, 127}, {0x00000000, -1, 0},    {0x00010000, 5000, 4662}, {0x00010000, 0, 4153},
        {0x00020000, -24, -24}, {0x00020000, 30, -24},  {0x00030000, 0, 1},       {0x00030000, 200, 128},
        {0x03040100, 100, 63},  {0x030B0100, -99, -63}, {0x011B0100, 80, 50},     {0x01310100, 99, 10},
        {0x01310100, -4, -4},   {0x00050000, -3, 0},    {0x00050000, 9, 1},       {0x011C0100, 64, 1},
        {0x011E0100, 2, 1},     {0x012C0100, 7, 1},     {0x0E000000, -1, 0},
    };
    for (const auto& [id, value, reads] : cases) {
        SCOPED_TRACE(Hex(id));
        EXPECT_TRUE(Set(id, value));
        EXPECT_EQ(Get(id), reads);
        EXPECT_THAT(Posted(), testing::Contains(id));
    }
    // The parameter reads 50 at most, but the part keeps the whole 80 that was set.
    EXPECT_EQ(m_synth.Engine().GetPart(1).GetParam().GetFineTune(), 80);
    // Clamping has a limit of its own: 80 was taken, 101 is refused.
    EXPECT_FALSE(Set(0x011B0100, 101));
}

// Normal mode posts the code and sends the controller, kSetNoNotify only sends, and kSetNoEcho
// only posts.
TEST_F(Parameters, TheModeDecidesWhoIsTold) {
    Set(0x01070400, 90, kSetNormal);
    EXPECT_THAT(Posted(), ElementsAre(0x01070400));
    EXPECT_THAT(Sent(), ElementsAre(Cc{4, 7, 90}));

    Set(0x01070400, 91, kSetNoNotify);
    EXPECT_THAT(Posted(), IsEmpty());
    EXPECT_THAT(Sent(), ElementsAre(Cc{4, 7, 91}));

    Set(0xF1070455, 92, kSetNoEcho);  // neither the top bits nor the key count
    EXPECT_THAT(Posted(), ElementsAre(0x01070400));
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_EQ(Get(0x81070400), 92);
}

TEST_F(Parameters, OnlyTheFirstToneEditPostsTheModifiedFlagEvenWhenQuiet) {
    // Volume belongs to the part and not to its tone, so the flag stays at 0.
    Set(0x01070200, 1);
    EXPECT_EQ(Get(0x01270200), 0);
    Forget();

    Set(0x010B0200, 5);
    Set(0x010B0200, 6);
    // The flag is posted once, ahead of the edit that raised it; the second edit posts just its
    // own code.
    EXPECT_THAT(Posted(), ElementsAre(0x01270200, 0x010B0200, 0x010B0200));

    for (const ParamId id : {0x010B0300u, 0x03000400u, 0x0203093Cu, 0x011C0500u}) {
        // Each code names a part not edited before, so each raises the flag anew. Quiet mode drops
        // the edit's own code but not the flag's.
        Set(id, 1, kSetNoNotify);
        // The mask keeps only the part byte: 0x0203093C gives 0x01270900.
        EXPECT_THAT(Posted(), ElementsAre(0x01270000 | (id & 0xFF00))) << Hex(id);
    }
}

// Lists exactly what each change posts, first in normal and then in quiet mode. Quiet mode drops
// most parameters' own codes but keeps some that follow from the change, such as 0x04130000 after
// a reverb edit. Some changes post another parameter's code: 0x01200200 posts 0x01170200, and
// selecting a preset row posts the type.
TEST_F(Parameters, ChangesPostTheirOwnCodesInEachMode) {
    Set(0x010B0200, 1);  // modified already
    const struct {
        ParamId id;
        int value;
        Codes normal;
        Codes quiet;
    } cases[] = {
        {0x01060200, 0, {0x01060200}, {0x01060200}},
        {0x0200093C, 0, {0x0200093C}, {0x0200093C}},
        {0x01020200, 0, {}, {}},
        {0x01030200, 1, {}, {}},
        {0x01040200, 127, {0x01040200, 0x01000200}, {0x01000200}},  // no such program
        {0x010E0200, 1, {0x010E0200, 0x01280200}, {}},
        {0x01120200, 3, {0x01120200, 0x01280200}, {}},
        {0x01200200, 9, {0x01170200}, {}},
        {0x04000000, 0, {0x04000000}, {}},
        {0x04020000, 4, {0x04020000, 0x04130000}, {0x04130000}},
        {0x040F0000, -36, {0x040F0000, 0x04130000}, {0x04130000}},
        {0x04120000, 2, {0x04020000, 0x04130000}, {0x04130000}},
        {0x05000000, 0, {0x05000000}, {}},
        {0x05010000, 5, {0x05010000, 0x05150000}, {0x05150000}},
        {0x05140000, 2, {0x05030000, 0x05150000}, {0x05150000}},
        {0x00060000, 1, {0x00060000}, {}},
        {0x0E000000, 1, {0x0E000000}, {}},
        {0x0805030C, 0, {0x0805030C}, {0x0805030C}},
    };
    for (const auto& [id, value, normal, quiet] : cases) {
        SCOPED_TRACE(Hex(id));
        Forget();
        Set(id, value, kSetNormal);
        EXPECT_EQ(Posted(), normal);
        // Sets the same value a second time, so the expected codes also show that an unchanged
        // value is posted.
        Set(id, value, kSetNoNotify);
        EXPECT_EQ(Posted(), quiet);
    }
    // Both codes read one value, which is why setting 0x0120 posts 0x0117.
    EXPECT_EQ(Get(0x01170200), 9);
    EXPECT_EQ(Get(0x01200200), 9);
}

// Codes without a parameter read -1, refuse a set and ignore a reset, and neither post anything
// nor alter the performance.
TEST_F(Parameters, WhatDoesNotExistReadsMinusOneAndDoesNothing) {
    const std::vector<uint8_t> before = m_access.GetPerformanceImage();
    for (const ParamId id : {0x000B0000u, 0x01280000u, 0x01370000u, 0x0207093Cu, 0x030C0000u, 0x04030000u,
                             0x04050000u, 0x05040000u, 0x050D0000u, 0x06020000u, 0x09000000u, 0x0A080000u,
                             0x0B000000u, 0x0C000000u, 0x0D000000u, 0x0E030000u, 0x0F000000u,
                             // A part above 15, or a key outside 21..108.
                             0x01071000u, 0x0107FF00u, 0x02010914u, 0x0201096Du, 0x0201103Cu, 0x03001000u,
                             0x0A041000u, 0x0E021000u}) {
        SCOPED_TRACE(Hex(id));
        EXPECT_EQ(Get(id), -1);
        EXPECT_FALSE(Set(id, 1));
        m_access.ResetParam(id, kSetNormal);
        // 0x050D0000 belongs to another chorus type, so it cannot be set now but still has its
        // name.
        EXPECT_EQ(CSynthAccess::GetParamName(id), id == 0x050D0000 ? "Delay Time CENTER" : "----------");
    }
    // These codes read 0 instead of -1, but refuse a set in the same way.
    for (const ParamId id : {0x06000000u, 0x07030000u, 0x08010000u, 0x080F0000u, 0x08170000u, 0x08190000u,
                             0x08230000u, 0x08151000u, 0x0802103Cu, 0x08020014u, 0x08161000u, 0x08071000u}) {
        EXPECT_EQ(Get(id), 0) << Hex(id);
        EXPECT_FALSE(Set(id, 1)) << Hex(id);
    }
    EXPECT_THAT(Posted(), IsEmpty());
    // Exactly zero, so none of the refused calls started a sound.
    EXPECT_EQ(m_synth.RunBlocks(4), 0.0f);
    EXPECT_TRUE(m_access.GetPerformanceImage() == before);
}

TEST_F(Parameters, ResetSetsTheDefaultAndOnlyAPartsGoesToTheHost) {
    // Counts what MIDI listeners hear, which is separate from the posted codes.
    struct SystemListener : CMidiReceiver {
        void OnSystemChanged(int what) override { heard.push_back(what); }
        std::vector<int> heard;
    } listener;
    m_access.AddListener(listener);

    const struct {
        ParamId id;
        int reset;
        std::vector<Cc> sent;
    } cases[] = {
        {0x00000000, 100, {}},         {0x00010000, 4400, {}},           {0x00020000, 0, {}},
        {0x00030000, 48, {}},          {0x01070100, 100, {{1, 7, 100}}}, {0x01080100, 0, {{1, 10, 64}}},
        {0x01090100, 0, {{1, 93, 0}}}, {0x010A0100, 40, {{1, 91, 40}}},
    };
    for (const auto& [id, reset, sent] : cases) {
        SCOPED_TRACE(Hex(id));
        // Moves the value off its default first, so that the reset has something to do.
        Set(id, 7);
        Forget();
        m_access.ResetParam(id, kSetNormal);
        EXPECT_EQ(Get(id), reset);
        EXPECT_THAT(Posted(), ElementsAre(id));
        // Master values send nothing when reset, part values send their controller. Pan goes out
        // with 64 added, so 0 is sent as 64.
        EXPECT_EQ(Sent(), sent);
    }
    EXPECT_THAT(listener.heard, ElementsAre(1));  // the key shift's reset, but not its set
    // The listener is a local and the synth outlives it, so it has to be taken off before the test
    // returns.
    m_access.RemoveListener(listener);

    Set(0x010B0100, 7);
    // This one has no reset, so the 7 stays.
    m_access.ResetParam(0x010B0100, kSetNormal);
    EXPECT_EQ(Get(0x010B0100), 7);
}

TEST_F(Parameters, PartSwitchTakesTheLowestFreeChannel) {
    // Switching a part off sets its channel to 16, one past the last real channel.
    Set(0x01260500, 0);
    EXPECT_EQ(Get(0x01010500), 16);
    // Moving part index 2 to channel 5, which the line above freed, leaves channel 2 as the only
    // one without a part. That is where the part switched on next must go.
    Set(0x01010200, 5);
    EXPECT_TRUE(Set(0x01260500, 1));
    EXPECT_EQ(Get(0x01010500), 2);
    EXPECT_EQ(Get(0x01260500), 1);

    Forget();
    EXPECT_FALSE(Set(0x01260500, 1));  // every channel is taken
    EXPECT_EQ(Get(0x01010500), 2);
    EXPECT_THAT(Posted(), IsEmpty());
}

// Steps forward from the first program until it comes round, noting each tone, then steps back and
// expects the same list reversed.
TEST_F(Parameters, ToneStepsGoThroughEveryProgramAndRound) {
    using Tone = std::array<int, 3>;
    SelectTone(0, 0, 0, 0);
    std::vector<Tone> visited;
    do {
        visited.push_back(ToneOf(0));
        Set(0x01350000, 0);
    } while (ToneOf(0) != Tone{0, 0, 0} && visited.size() < 1000);
    // 142 tones and 3 rhythm sets with bank MSB 0, then seven banks of 36 user programs with MSB
    // 1: 397 in all.
    ASSERT_EQ(visited.size(), 142u + 3 + 7 * 36);
    EXPECT_EQ(visited[141], (Tone{0, 5, 12}));
    EXPECT_EQ(visited[142], (Tone{0, 6, 0}));
    EXPECT_EQ(visited.back(), (Tone{1, 6, 35}));

    for (auto tone = visited.rbegin(); tone != visited.rend(); ++tone) {
        // The walk ended on the first program, so one step back must wrap to the last one, where
        // the reversed list begins.
        Set(0x01360000, 0);
        ASSERT_EQ(ToneOf(0), *tone);
        ASSERT_EQ(m_access.IsRhythmPart(0), (*tone)[1] == 6);
        // The value depends on the bank LSB alone: 0 and 1 read 0, 2 and 3 read 1, 4 reads 2, 5
        // and 6 read 3.
        ASSERT_EQ(Get(0x012A0000), (std::array{0, 0, 1, 1, 2, 3, 3}[(*tone)[1]]));
    }
}

TEST_F(Parameters, ARhythmPartHasNoToneToEdit) {
    // The first two sets are accepted but store nothing that can be read, while the third is
    // refused; all of them read 0.
    EXPECT_TRUE(Set(0x011C0900, 1));
    EXPECT_TRUE(Set(0x01310900, 5));
    EXPECT_FALSE(Set(0x012C0900, 1));
    for (const ParamId id : {0x011C0900u, 0x01310900u, 0x012C0900u, 0x01270900u}) {
        EXPECT_EQ(Get(id), 0) << Hex(id);
    }
}

// A stereo wave makes the parameter read 2, and it can then be set to 1 but not to 0. The waves go
// into the sound set before the synth is built from it.
TEST(Stereo, IsThereOnlyWithStereoWaves) {
    CTestSoundSet sounds;
    sounds.Tone(4, 3).partials[0].SetWaveNumberR(CTestSoundSet::kSawWave);   // part 1
    sounds.Tone(4, 18).partials[1].SetWaveNumberR(CTestSoundSet::kSawWave);  // part 2, a partial that is off
    sounds.RhythmSet(0).KeyOfNote(60).SetWaveNumberR(0, CTestSoundSet::kSawWave);
    CTestSynth synth(sounds);
    CSynthAccess& access = synth.Access();

    for (const ParamId id : {0x01320000u, 0x0208093Cu}) {
        EXPECT_EQ(access.GetParam(id), 2);
        EXPECT_FALSE(access.SetParam(id, 0, kSetNormal));
        EXPECT_TRUE(access.SetParam(id, 1, kSetNormal));
        EXPECT_EQ(access.GetParam(id), 1);
    }
    // The only stereo wave of this tone is in a partial that is off, so the tone counts as mono
    // and the set is refused.
    EXPECT_FALSE(access.SetParam(0x01320100, 1, kSetNormal));
    EXPECT_EQ(access.GetParam(0x01320100), 0);

    // Key 61 has no stereo wave. The set is accepted and the part keeps the switch, but the
    // parameter still reads 0.
    EXPECT_TRUE(access.SetParam(0x0208093D, 1, kSetNormal));
    EXPECT_EQ(access.GetParam(0x0208093D), 0);
    EXPECT_EQ(synth.Engine().GetPart(9).GetParam().GetKeyStereoOff(61), 1);
}

// The scale is turned to its key and then shifted as a whole until A, note 9, is at 0, whatever
// the key is. Every row therefore has 0 in its tenth place.
TEST_F(Parameters, TemperamentsTurnToTheKeyAndKeepAInTune) {
    const struct {
        int temperament;
        int key;
        std::vector<int> cents;
    } cases[] = {
        {7, 0, {15, 48, 19, 31, 1, 13, 46, 17, 29, 0, 33, 3}},
        {1, 2, {0, -4, 4, -5, -4, -2, -5, 2, -7, 0, -4, -7}},
        {4, 11, {-31, -14, 3, -21, -4, -28, -11, -35, -17, 0, -24, -7}},
        {0, 5, std::vector<int>(12)},
    };
    for (const auto& [temperament, key, cents] : cases) {
        EXPECT_TRUE(m_access.ApplyTemperament(3, temperament, key, kSetNormal));
        for (int note = 0; note < 12; ++note) {
            EXPECT_EQ(m_access.GetScaleTune(3, note), cents[note]) << temperament << " " << note;
        }
    }
    // Each call posts one code for all twelve notes, and the first also raises the modified flag.
    EXPECT_THAT(Posted(), ElementsAre(0x01270300, 0x030D0300, 0x030D0300, 0x030D0300, 0x030D0300));
    EXPECT_FALSE(m_access.ApplyTemperament(3, 8, 0, kSetNormal));
    EXPECT_FALSE(m_access.ApplyTemperament(3, 1, 12, kSetNormal));
}

// The longest name has 31 characters. One more leaves the old name in place, but the flag and the
// name's code are posted all the same.
TEST_F(Parameters, ANameThatIsTooLongIsNotStoredButCountsAsAnEdit) {
    const std::string before = m_access.GetPartToneName(1);
    m_access.SetParamText(0x01000100, std::string(32, 'x'), kSetNormal);
    EXPECT_EQ(m_access.GetPartToneName(1), before);
    EXPECT_THAT(Posted(), ElementsAre(0x01270100, 0x01000100));

    m_access.SetParamText(0x01000100, std::string(31, 'x'), kSetNoNotify);
    m_access.SetParamText(0x01070100, "not a name", kSetNormal);
    EXPECT_EQ(m_access.GetParamText(0x01000100), std::string(31, 'x'));
    // Nothing is posted because the flag was already up, the name was set quietly, and text for a
    // parameter that is not a name is ignored.
    EXPECT_THAT(Posted(), IsEmpty());
}

TEST_F(Parameters, AStoredToneBecomesAUserProgramAndTravelsInTheUserToneImage) {
    const std::vector<uint8_t> untouched = m_access.GetUserToneImage();
    const int category = m_access.GetProgramCategory(0, 4, 3);
    Set(0x010B0000, -20);
    m_access.SetToneName(0, "Dark", kSetNormal);
    Forget();

    // A user bank ends at program 35, and negative banks are refused too.
    EXPECT_FALSE(m_access.StoreUserProgram(0, 2, 36, kSetNormal));
    EXPECT_FALSE(m_access.StoreUserProgram(0, -128, 0, kSetNormal));
    EXPECT_TRUE(m_access.StoreUserProgram(0, 2, 35, kSetNormal));
    EXPECT_THAT(Posted(), ElementsAre(0x01040000, 0x01270000, 0x08090102));
    EXPECT_EQ(m_access.GetParamText(0x01290000), "U-2");
    // The code spells out the program: MSB 1, LSB 2 and 0x23, which is 35.
    EXPECT_EQ(m_access.GetParamText(0x09010223), "Dark");
    // The stored program takes over the category of the tone that the part was playing.
    EXPECT_EQ(m_access.GetProgramCategory(1, 2, 35), category);
    EXPECT_EQ(m_access.GetToneName(1, 2, 36), std::nullopt);
    // The LSB has to be a plain LSB here; the combined 130, which is 1 * 128 + 2, works only as a
    // bank word.
    EXPECT_EQ(m_access.GetToneName(0, 130, 35), std::nullopt);

    std::vector<uint8_t> stored = m_access.GetUserToneImage();
    ASSERT_EQ(stored.size(), 652802u);
    EXPECT_TRUE(m_access.SetUserToneImage(untouched));
    EXPECT_NE(m_access.GetToneNameByBankWord(130, 35), "Dark");
    EXPECT_TRUE(m_access.SetUserToneImage(stored));
    // One changed bit in the first byte is enough for the image to be refused.
    stored[0] ^= 1;
    EXPECT_FALSE(m_access.SetUserToneImage(stored));
    // One code for each image that was accepted, none for the refused one.
    EXPECT_THAT(Posted(), ElementsAre(0x08090000, 0x08090000));

    SelectTone(5, 1, 2, 35);
    EXPECT_EQ(Get(0x010B0500), -20);
}

TEST_F(Parameters, ResettingTheOutputsPostsEveryPart) {
    m_access.SetPartOutput(15, 3, kSetNoNotify);
    m_access.ResetPartOutputs(kSetNoNotify);
    EXPECT_EQ(m_access.GetPartOutput(15), 0);
    EXPECT_THAT(Posted(), IsEmpty());

    m_access.ResetPartOutputs(kSetNormal);
    const Codes posted = Posted();
    // One code for each part, though only the last part had another output.
    ASSERT_EQ(posted.size(), 16u);
    EXPECT_EQ(posted.back(), 0x0E020F00u);
}

}  // namespace
}  // namespace tessavilan
