// Tones and rhythm sets: their fields, their packed form and their containers.
#include <gmock/gmock.h>

#include <random>

#include "platform/byte_order.h"
#include "support/test_environment.h"
#include "tonedata/record_container.h"

namespace tessavilan {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::ElementsAre;

// The range must lie inside the bytes; nothing is checked here.
Bytes Slice(std::span<const uint8_t> bytes, size_t offset, size_t count) {
    return {bytes.begin() + offset, bytes.begin() + offset + count};
}

// Bit by bit, unlike the code under test.
int BitsAt(std::span<const uint8_t> bytes, size_t offset, int bit, int width) {
    // Bit 0 is the top bit of the byte at the offset, and a field may run on into the next bytes.
    // For 0x93, which is 10010011, bit 0 with a width of 3 gives binary 100, that is 4.
    int value = 0;
    for (int i = bit; i < bit + width; ++i) {
        value = 2 * value + (bytes[offset + i / 8] >> (7 - i % 8) & 1);
    }
    return value;
}

// Packs a single record, so its data starts right behind the image's header.
template <class Container>
Bytes ImageOf(const typename Container::Record& record) {
    Container container;
    container.Create(1);
    container[0] = record;
    return container.SaveToMem(0, 1).value();
}

// A third of the bytes are drawn below 16, the most a nibble holds, so that both small and large
// values occur. BringIntoRange has to come last: a value that does not fit its packed bits would
// come back as the default and spoil a round trip.
template <class Record>
Record RandomRecord(std::mt19937& random) {
    std::array<uint8_t, Record::kSize> bytes;
    for (uint8_t& byte : bytes) {
        byte = static_cast<uint8_t>(random() % 3 == 0 ? random() % 16 : random());
    }
    Record record;
    record.SetBytes(bytes);
    record.BringIntoRange();
    return record;
}

TEST(Patch, NewToneHasItsInitialBytes) {
    const CPatch tone;
    const auto bytes = tone.GetBytes();
    EXPECT_EQ(tone.common.GetName(), "INIT PATCH  ");
    EXPECT_THAT(Slice(bytes, 12, 8), ElementsAre(0, 0, 127, 64, 0, 64, 64, 64));
    EXPECT_THAT(Slice(bytes, 29, 4), ElementsAre(20, 0, 7, 8));
    EXPECT_THAT(Slice(bytes, 43, 9), ElementsAre(98, 9, 74, 0, 64, 0, 64, 0, 64));
    EXPECT_THAT(Slice(bytes, 70, 9), ElementsAre(101, 4, 64, 2, 64, 0, 64, 0, 64));
    // The 32nd and last effect parameter. 8, 0, 0, 0 are the nibbles of 0x8000, which stands for
    // zero.
    EXPECT_THAT(Slice(bytes, 79 + 141, 4), ElementsAre(8, 0, 0, 0));
    EXPECT_THAT(Slice(bytes, 359 + 4, 11), ElementsAre(1, 1, 0, 127, 0, 0, 1, 127, 0, 0, 0));
    // Four partials of 137 bytes each start at 400, 537, 674 and 811, and end the tone at 948.
    for (size_t partial = 400; partial < 948; partial += 137) {
        EXPECT_THAT(Slice(bytes, partial + 40, 13), ElementsAre(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1));
        EXPECT_THAT(Slice(bytes, partial + 57, 15),
                    ElementsAre(74, 64, 64, 64, 64, 64, 40, 80, 40, 0, 64, 34, 94, 64, 64));
        EXPECT_THAT(Slice(bytes, partial + 123, 7), ElementsAre(1, 5, 12, 2, 0, 0, 64));
    }
}

TEST(RhythmSet, NewSetHasItsInitialBytesAndAKeyForNotes21To108) {
    CRhythmSet set;
    EXPECT_EQ(set.common.GetName(), "INIT RHYTHM ");
    EXPECT_EQ(set.keys[40].GetName(), "            ");
    // The keys follow 298 bytes of other fields and take 193 bytes each. Key 87 is the last and
    // belongs to note 21 + 87 = 108.
    const size_t lastKey = 298 + 193 * 87;
    EXPECT_THAT(Slice(set.GetBytes(), lastKey + 12, 7), ElementsAre(0, 0, 127, 60, 64, 0, 64));
    EXPECT_THAT(Slice(set.GetBytes(), lastKey + 33, 6), ElementsAre(1, 0, 0, 0, 0, 1));
    EXPECT_THAT(Slice(set.GetBytes(), lastKey + 62, 6), ElementsAre(0, 0, 0, 0, 0, 1));
    EXPECT_THAT(Slice(set.GetBytes(), lastKey + 153, 4), ElementsAre(0, 40, 80, 40));

    set.KeyOfNote(21).SetLevel(5);
    set.KeyOfNote(108).SetWaveLevel(3, 6);
    EXPECT_EQ(set.GetBytes()[298 + 14], 5);
    // The four waves of a key lie 29 bytes apart, so wave 3 has its level at 57 + 29 * 3.
    EXPECT_EQ(set.GetBytes()[lastKey + 57 + 29 * 3], 6);
}

TEST(Patch, NamesAreCutOrPaddedToTwelveCharacters) {
    CPatchCommon common;
    common.SetName("Violin");
    EXPECT_EQ(common.GetName(), "Violin      ");
    common.SetName("Twenty characters...");
    EXPECT_EQ(common.GetName(), "Twenty chara");
    // Shows that the characters beyond the twelfth did not run over into this field.
    EXPECT_EQ(common.GetSustainType(), 0);
}

TEST(Patch, WideValuesAreHeldAsNibblesAndSwitchesAsZeroOrOne) {
    CPatch tone;
    // Signed parameters are held with 32768 added: -20000 becomes 12768, or 0x31E0, whose nibbles
    // are 3, 1, 14 and 0.
    tone.effect.SetParam(0, -20000);
    tone.partials[1].SetWaveNumberR(0x1234);
    tone.partialRange.SetPartialSwitch(3, 64);
    EXPECT_THAT(Slice(tone.GetBytes(), 79 + 17, 4), ElementsAre(3, 1, 14, 0));
    EXPECT_THAT(Slice(tone.GetBytes(), 537 + 48, 4), ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(tone.effect.GetParam(0), -20000);
    EXPECT_EQ(tone.partials[1].GetWaveNumberR(), 0x1234);
    EXPECT_EQ(tone.partialRange.GetPartialSwitch(3), 1);
}

TEST(Packing, EachByteLandsOnItsBitsAndWhatDoesNotFitBecomesTheDefault) {
    // `byte` counts in the unpacked tone, `area` is where the packed section starts within the
    // tone, and `bit` counts from there. Some fields are packed less an offset: an octave shift of
    // 67 is stored as 67 - 60 = 7 in three bits, a pan key follow of 70 as 70 - 48 = 22 in five.
    // With 40 the latter would be negative, so the default 64 is stored, as 16. One bad nibble
    // turns the whole word into its default, 32768.
    const struct {
        const char* what;
        size_t byte;
        Bytes held;
        size_t area;
        int bit, width, packed;
        Bytes unpacked;
    } cases[] = {
        {"level", 14, {126}, 0, 92, 7, 126, {126}},
        {"too wide", 15, {200}, 0, 99, 7, 64, {64}},
        {"out of range but fits", 1, {10}, 0, 7, 7, 10, {10}},
        {"octave shift", 19, {67}, 0, 121, 3, 7, {67}},
        {"last sensitivity", 78, {99}, 0, 222 + 177 + 39, 7, 99, {99}},
        {"effect word", 79 + 141, {10, 11, 12, 13}, 56, 106 + 16 * 31, 16, 0xABCD, {10, 11, 12, 13}},
        {"no nibble", 224 + 4, {1, 0, 16, 0}, 134, 15, 16, 32768, {8, 0, 0, 0}},
        {"no last nibble", 276 + 3, {1, 0, 0, 16}, 160, 13, 16, 32768, {8, 0, 0, 0}},
        {"last fade", 359 + 40, {85}, 202, 64 + 171, 7, 85, {85}},
        {"pan key follow", 400 + 5, {70}, 234, 33, 5, 22, {70}},
        {"below its offset", 400 + 5, {40}, 234, 33, 5, 16, {64}},
        {"an element's own default", 537 + 69, {255}, 319, 278, 7, 94, {94}},
        {"second LFO's rate", 811 + 124, {9, 5}, 489, 606, 8, 149, {9, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPatch tone;
        Bytes bytes = Slice(tone.GetBytes(), 0, 948);
        std::copy(c.held.begin(), c.held.end(), &bytes[c.byte]);
        tone.SetBytes(std::span(bytes).first<948>());

        const Bytes image = ImageOf<CPatchContainer>(tone);
        // The image's header takes 14 bytes, and the only tone follows it.
        EXPECT_EQ(BitsAt(image, 14 + c.area, c.bit, c.width), c.packed);

        CPatchContainer loaded;
        ASSERT_TRUE(loaded.LoadFromMem(image));
        std::copy(c.unpacked.begin(), c.unpacked.end(), &bytes[c.byte]);
        // All 948 bytes are compared, so a field that spilled into its neighbour would show up
        // here too.
        EXPECT_EQ(Slice(loaded[0].GetBytes(), 0, 948), bytes);
    }
}

TEST(Packing, PaddingIsCleared) {
    // The fields of this section fill 242 bits and 14 bits of padding round it up to 32 bytes. The
    // 33rd byte is there to show that Pack stops at its own end.
    Bytes packed(33, 0xFF);
    CPatchPartialRange().Pack(packed);
    EXPECT_EQ(BitsAt(packed, 0, 242, 14), 0);
    EXPECT_EQ(packed[32], 0xFF);
}

TEST(Patch, BringIntoRangeClampsOnlyWhatIsOutside) {
    CPatch tone;
    tone.common.SetOctaveShift(0);
    tone.reverb.SetParam(19, 30000);
    tone.partials[3].SetFilterType(7);
    tone.partials[3].SetLfoRate(1, 150);
    tone.BringIntoRange();

    // Comparing with a whole tone, not with four fields, proves that the values already in range
    // were left alone.
    CPatch expected;
    expected.common.SetOctaveShift(61);
    expected.reverb.SetParam(19, 20000);
    expected.partials[3].SetFilterType(6);
    expected.partials[3].SetLfoRate(1, 149);
    EXPECT_TRUE(tone == expected);
}

TEST(Container, PatchImageHasItsHeaderAndSize) {
    CPatchContainer tones;
    ASSERT_TRUE(tones.Create(216));
    const Bytes image = tones.SaveToMem(0, 2).value();
    EXPECT_EQ(image.size(), 1162u);
    // 'I', 'N' and 'I' in seven bits each are 1001001 1001110 10|01001.
    EXPECT_THAT(Slice(image, 0, 16), ElementsAre(0, 2, 0, 0, 0, 0, 0, 14, 0, 0, 2, 0x3E, 0, 0, 0x93, 0x3A));
    EXPECT_EQ(tones.SaveToMem(0, 216)->size(), 123998u);
    EXPECT_EQ(tones.SaveToMem(216, 0)->size(), 14u);
    EXPECT_TRUE(tones.SaveToMem(196, 20));
    EXPECT_FALSE(tones.SaveToMem(200, 20));
    // 1 + SIZE_MAX wraps round to 0, so a check that merely added start and count would let this
    // pass.
    EXPECT_FALSE(tones.SaveToMem(1, SIZE_MAX));
}

TEST(Container, RhythmImagePointsToItsKeysAndTheReaderFollows) {
    CRhythmContainer sets;
    ASSERT_TRUE(sets.Create(2));
    sets[1].keys[87].SetPitchEnvDepth(76);
    Bytes image = sets.SaveToMem(0, 2).value();
    // After a 20-byte header comes a row of 512 bytes for each set, 160 of packed fields and 88
    // key offsets of 4. The packed keys follow, 121 bytes each: 20 + 2 * 512 + 2 * 88 * 121 =
    // 22340.
    ASSERT_EQ(image.size(), 22340u);
    EXPECT_THAT(Slice(image, 0, 20),
                ElementsAre(0, 2, 0, 0, 0, 0, 0, 20, 0, 0, 0x2A, 0x38, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(LoadBig<uint32_t>(image, 180), 1044u);
    EXPECT_EQ(LoadBig<uint32_t>(image, 184), 1165u);
    EXPECT_EQ(LoadBig<uint32_t>(image, 692 + 4 * 87), 22219u);
    EXPECT_EQ(BitsAt(image, 22219, 671, 5), 28);

    // The first key of set 0 now points at the last key of set 1. A reader that took the keys in
    // sequence would miss the depth of 76 there, and the next key must still come from its own
    // place.
    StoreBig<uint32_t>(image, 180, 22219);
    ASSERT_TRUE(sets.LoadFromMem(image));
    EXPECT_EQ(sets[0].keys[0].GetPitchEnvDepth(), 76);
    EXPECT_EQ(sets[0].keys[1].GetPitchEnvDepth(), 64);

    // A key needs 121 bytes. From 22220 it would end one byte past the image, and 0xFFFFFFF0 + 121
    // wraps round to 105 in 32 bits, which would seem to be inside.
    for (const uint32_t outside : {22220u, 0xFFFFFFF0u}) {
        StoreBig<uint32_t>(image, 692, outside);
        EXPECT_FALSE(sets.LoadFromMem(image));
    }
}

template <class Container>
void CheckRoundTripAndRefusals() {
    // The fixed seed gives the same records on each run, so a failure can be repeated.
    std::mt19937 random(1);
    Container original;
    ASSERT_TRUE(original.Create(5));
    for (size_t i = 0; i < 5; ++i) {
        original[i] = RandomRecord<typename Container::Record>(random);
    }
    // Takes records 1 to 4, which is why loaded[i] is compared with original[i + 1] further down.
    const Bytes image = original.SaveToMem(1, 4).value();
    const CTestEnvironment environment;
    Container loaded;
    ASSERT_TRUE(loaded.LoadFromFile(environment.Write("image", image)));

    // Cut to nothing, inside the header, inside the records and just before the last byte.
    for (const size_t size : {size_t{0}, size_t{13}, size_t{600}, image.size() - 1}) {
        EXPECT_FALSE(loaded.LoadFromMem(Slice(image, 0, size))) << size;
    }
    Bytes boastful = image;
    // The high byte of the count, which now claims 0xFF04 = 65284 records.
    boastful[0] = 0xFF;
    EXPECT_FALSE(loaded.LoadFromMem(boastful));
    // Four records placed from index 1 would need five places, and the container has four.
    EXPECT_FALSE(loaded.LoadFromMem(image, true, 1));
    EXPECT_FALSE(loaded.LoadFromFile(environment.PathOf("missing")));

    // One container went through all the refusals above, so this also proves that none of them
    // changed it.
    ASSERT_EQ(loaded.GetCount(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(loaded[i] == original[i + 1]) << i;
    }

    Container larger;
    ASSERT_TRUE(larger.Create(6));
    // Loaded into the existing places: the four records go to 2 to 5, the count stays 6 and record
    // 1 keeps its initial values.
    ASSERT_TRUE(larger.LoadFromMem(image, true, 2));
    ASSERT_EQ(larger.GetCount(), 6u);
    EXPECT_TRUE(larger[1] == typename Container::Record());
    EXPECT_TRUE(larger[5] == original[4]);
}

TEST(Container, TonesRoundTripAndARefusedImageChangesNothing) {
    CheckRoundTripAndRefusals<CPatchContainer>();

    Bytes image = ImageOf<CPatchContainer>({});
    // The packed size of a tone in the header, one less than the 574 that the reader expects.
    StoreBig<uint32_t>(image, 8, 573);
    EXPECT_FALSE(CPatchContainer().LoadFromMem(image));
}

TEST(Container, RhythmSetsRoundTripAndARefusedImageChangesNothing) {
    CheckRoundTripAndRefusals<CRhythmContainer>();
}

TEST(Container, CopyingIsCutAtTheEnd) {
    CPatchContainer tones;
    ASSERT_TRUE(tones.Create(4));
    CPatch source;
    source.common.SetLevel(1);
    EXPECT_FALSE(tones.CopyPatches(4, 1, source));
    // 36 copies from index 2 are cut to the two places left. Only a start past the end, as above,
    // is refused.
    EXPECT_TRUE(tones.CopyPatches(2, 36, source));
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(tones[i].common.GetLevel(), i < 2 ? 127 : 1);
    }
}

}  // namespace
}  // namespace tessavilan
