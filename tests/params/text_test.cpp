/*
 * Checks the strings that an editor shows: the name of a parameter, its value in its own unit, and
 * the label of a rhythm key. Names depend on the id alone and need no synth, while value texts are
 * read back from a live one after each Set. Strings are compared with their padding, so column
 * widths are part of what is tested.
 */
#include "facade_fixture.h"

namespace tessavilan {
namespace {

using Texts = CFacadeTest;

// Part and key come from the two low bytes of the id: part byte 0x0F reads PART 16, as parts count
// from one, and key 0x3D is 61, or C#4, which makes key 60 C 4. Ids that have no name give ten
// dashes, even where they can be read or set, like 0x01110000.
TEST(Names, CarryThePartAndTheKey) {
    const std::pair<ParamId, const char*> cases[] = {
        {0x00010000, "Master Tuning"},
        {0x01070F00, "Volume [PART 16]"},
        {0x01170500, "Vibrato Rate[PART 06]"},
        {0x01240000, "Vel. Dinamics Sens [PART 01]"},
        {0x0201093D, "Inst. Level [PART 10 (C#4)]"},
        {0x0208093C, "Inst. Stereo [PART 10 (C 4)]"},
        {0x03000000, "Scale Tune C  [PART 01]"},
        {0x030A0100, "Scale Tune Bb [PART 02]"},
        {0x04120700, "Reverb Preset"},
        {0x07000000, "Chorsu Type"},
        {0x00040000, "----------"},
        {0x01110000, "----------"},
        {0x08150000, "----------"},
    };
    for (const auto& [id, name] : cases) {
        EXPECT_EQ(CSynthAccess::GetParamName(id), name);
    }
}

// Several scales widen as they rise. For 0x04080000 the step is 0.1 up to 50, then 0.5 up to 60,
// then 1 up to 100, then 2, so 55 shows 5.0 + 5 x 0.5 = 7.5 and 124 shows 50 + 24 x 2 = 98.0. For
// 0x05120000 the middle is 49 and each step counts two, so 98 shows +98.
TEST_F(Texts, ShowEachValueInItsUnit) {
    const struct {
        ParamId id;
        int value;
        const char* text;
    } cases[] = {
        {0x00000000, 7, "  7"},     {0x00010000, 4662, "466.2"}, {0x00020000, -3, " -3"},
        {0x00020000, 0, "  0"},     {0x00020000, 5, " +5"},      {0x00030000, 128, "128"},
        {0x00050000, 1, ""},        {0x01010000, 2, "03"},       {0x01040000, 9, "009"},
        {0x01080000, -5, "L5"},     {0x01080000, 0, " 0"},       {0x01080000, 7, "R7"},
        {0x010B0000, 0, "   0"},    {0x010B0000, -63, "-63"},    {0x010E0000, 1, ""},
        {0x01110000, 0, " 200"},    {0x01110000, 16, "8000"},    {0x01120000, 4, "8.0"},
        {0x011E0000, 1, "MONO"},    {0x011E0000, 0, "POLY"},     {0x01250000, 2, "  2"},
        {0x01310000, 10, "+10"},    {0x0202093C, 0, "0"},        {0x0202093C, -64, "L64"},
        {0x0203093C, 0, "  0"},     {0x03030000, 12, "+12"},     {0x04020000, 3, ""},
        {0x04080000, 0, "0.0"},     {0x04080000, 49, "4.9"},     {0x04080000, 55, "7.5"},
        {0x04080000, 60, "10.0"},   {0x04080000, 99, "49.0"},    {0x04080000, 124, "98.0"},
        {0x04080000, 125, "100"},   {0x040A0000, 8, "  8"},      {0x040B0000, 0, "  160"},
        {0x040B0000, 20, "BYP."},   {0x040E0000, 19, "4000"},    {0x040F0000, -9, " -9"},
        {0x04100000, 5, "12500"},   {0x04120000, 2, "Baroque"},  {0x05060000, 0, "0.05"},
        {0x05060000, 99, "5.00"},   {0x05060000, 100, "5.10"},   {0x05060000, 119, "7.00"},
        {0x05060000, 127, "11.00"}, {0x05080000, 45, " 90"},     {0x050A0000, 1, ""},
        {0x050B0000, 7, "1000"},    {0x05140000, 4, "FB Delay"}, {0x050C0000, 200, " 200"},
        {0x05120000, 49, "  0"},    {0x05120000, 98, "+98"},     {0x05130000, 16, "8000"},
        {0x05130000, 17, "BYP."},
    };
    for (const auto& [id, value, text] : cases) {
        // Set must accept the value first, as the text is made from what is stored and not from an
        // argument.
        ASSERT_TRUE(Set(id, value)) << Hex(id);
        EXPECT_EQ(m_access.GetParamText(id), text) << Hex(id) << " " << value;
    }

    // These texts rest on what the loop above left behind: the preset and type set there supply
    // Baroque and FB Delay. The order inside that table matters too, as 0x05060000 shows a time
    // until the type becomes 4 and is blank afterwards.
    const std::pair<ParamId, const char*> readOnly[] = {
        {0x01030000, "004"},      {0x01050000, "010"}, {0x01290000, "P-4"}, {0x04030000, "Baroque"},
        {0x05040000, "FB Delay"}, {0x05060000, ""},    {0x06010000, "  0"}, {0x06000000, ""},
        {0x01320000, ""},         {0x09000700, ""},    {0x0A000000, ""},    {0x0200093C, "Key 60      "},
    };
    for (const auto& [id, text] : readOnly) {
        EXPECT_EQ(m_access.GetParamText(id), text) << Hex(id);
    }
}

TEST(RhythmKeyLabels, ShowTheNoteBesideTheNameEvenWithoutOne) {
    CTestSoundSet sounds;
    // The name is emptied before the synth is built from the sounds. The label must then still
    // show the note, followed by blanks to the full width of the name, so that it is as long as
    // any other.
    sounds.RhythmSet(0).KeyOfNote(60).SetName("");
    CTestSynth synth(sounds);
    const std::pair<ParamId, const char*> cases[] = {
        {0x0200093D, "C#4 : Key 61      "},
        {0x0200093C, "C 4 :             "},
        {0x02000914, ""},  // below the set's keys
        {0x02001F3C, ""},  // no such part
    };
    for (const auto& [id, label] : cases) {
        EXPECT_EQ(synth.Access().GetRhythmKeyLabel(id), label) << Hex(id);
    }
}

}  // namespace
}  // namespace tessavilan
