/*
 * Follows a tune from its text through ParseScore to a Score, through Interpret to timed MIDI
 * events, and through BuildMidiFile to the bytes of a file. The parser tests compare notes and
 * whole error messages; the later ones look at the order and timing of events, where a quarter
 * note is 480 ticks. Parse and Collect keep each test down to a line of score text and the values
 * expected from it.
 */
#include "score/score.h"

#include <gmock/gmock.h>

#include "score/rendition.h"

namespace tessavilan {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::FieldsAre;

// For text that must be valid. On an error it fails the test but still returns an empty Score, so
// the caller has something to go on with.
Score Parse(const std::string& text) {
    std::string error;
    const std::optional<Score> score = ParseScore(text, "tune", error);
    EXPECT_EQ(error, "");
    return score.value_or(Score());
}

// One data byte of the events with that status.
std::vector<int> Collect(const Rendition& rendition, int status, int RenditionEvent::*field) {
    std::vector<int> values;
    for (const RenditionEvent& event : rendition.events) {
        // The whole status byte is compared, channel included: 0x90 finds the notes of part 1 and
        // 0x91 those of part 2.
        if (event.status == status) {
            values.push_back(event.*field);
        }
    }
    return values;
}

TEST(ScoreTest, ReadsValuesChordsTiesRepeatsDoublingsAndSystems) {
    using enum Touch;
    const Score score = Parse("meter 2/4  # a march\n"
                              "voice high 1\nvoice low 16\ndrum snare 38\n"
                              "high low-12: (C#4/4. Bb3/8~ | Bb3/12) r E4+G4'> r/4 |\n"
                              "\n"
                              "high: - | snare/2:4> | % |\n");
    ASSERT_EQ(score.voices.size(), 2u);
    // Fields are start, length, key, touch and accent. A bar of 2/4 is 960 ticks. The tie joins an
    // eighth of 240 and a twelfth of 160 into one note of 400; the twelfth then holds for the rest
    // and the chord, which starts at 960 + 160 + 160 = 1280. snare/2:4 splits a half into two
    // quarters with the accent on the first, and % plays that bar again, accent included.
    EXPECT_THAT(
        score.voices[0].notes,
        ElementsAre(FieldsAre(0, 720, 61, Slurred, false), FieldsAre(720, 400, 58, SlurEnd, false),
                    FieldsAre(1280, 160, 64, Staccato, true), FieldsAre(1280, 160, 67, Staccato, true),
                    FieldsAre(2880, 480, 38, Plain, true), FieldsAre(3360, 480, 38, Plain, false),
                    FieldsAre(3840, 480, 38, Plain, true), FieldsAre(4320, 480, 38, Plain, false)));
    EXPECT_EQ(score.voices[1].channel, 15);
    ASSERT_EQ(score.voices[1].notes.size(), 4u);
    // low-12 puts the shared line an octave lower, so C#4 is 49 here and 61 in the first voice.
    EXPECT_EQ(score.voices[1].notes[0].key, 49);
}

TEST(ScoreTest, NamesEachMistakeWithItsLine) {
    const std::pair<const char*, const char*> kCases[] = {
        {"a: C4/1 | C4/2 D4/4. |", "3: a: bar 2: 3.5 beats instead of 4"},
        {"a: % |", "3: a: bar 1: 0 beats instead of 4"},
        {"a: C4/1", "3: a: the line does not end with \"|\""},
        {"a: H4/1 |", "3: a: bar 1: \"H4/1\" is no note"},
        {"a+60: C6/1 |", "3: a: bar 1: \"C6/1\" is no note"},
        {"a: C4/7 |", "3: a: bar 1: \"C4/7\" has an impossible value"},
        {"a: C4/1:0 |", "3: a: bar 1: \"C4/1:0\" has an impossible value"},
        {"a: C4/1! |", "3: a: bar 1: \"C4/1!\" ends in an unknown sign"},
        {"a: C4/2~ D4 |", "3: a: bar 1: a tie leads to another note"},
        {"a: C4/1~ |\n\nb: - |\n\na: C4/1 |", "6: a: a tie leads nowhere"},
        {"a: (C4/1 |", "3: a: a slur is not closed"},
        {"a: C4/1) |", "3: a: bar 1: a slur is not opened"},
        {"a: f < C4/1 p |", "3: a: bar 1: the dynamic contradicts the hairpin before it"},
        {"a: < C4/1 |", "3: a: a hairpin leads to no dynamic"},
        {"a: tempo=0 - |", "3: a: bar 1: a tempo is 10 to 400"},
        {"a: - | - |\nb: - |", "4: 1 bars in a system of 2"},
        {"a: - |\na: - |", "4: a: twice in one system"},
        {"c: - |", "3: c: no such voice"},
        {"voice c 17", "3: expected \"voice NAME PART\", with a part from 1 to 16"},
        {"meter 3/5", "3: expected a meter such as 3/4"},
        {"ensemble 14", "3: expected \"ensemble NUMBER\", with a number from 0 to 13"},
        {"voice c 4\nensemble 7\na: - |\nb: - |\nc: - |", "7: c: part 4 is off in ensemble 7"},
        {"", "2: there is no music"},
    };
    for (const auto& [text, message] : kCases) {
        std::string error;
        EXPECT_FALSE(ParseScore(std::string("voice a 1\nvoice b 2\n") + text, "tune", error)) << text;
        EXPECT_EQ(error, std::string("tune:") + message);
    }
}

TEST(RenditionTest, SlursOverlapButNoKeyIsStruckWhileItIsDown) {
    const Rendition rendition = Interpret(Parse("voice a 1\nvoice b 1\na: (C4 C4 D4) r |\nb: r r D4 r |"));
    // Both voices play on part 1 and meet on D4 at 960, which is struck once, so four written
    // notes give three strikes. The first C4 has to end at 480, where the same key comes again,
    // while the second may sound on into D4.
    EXPECT_THAT(Collect(rendition, 0x90, &RenditionEvent::tick), ElementsAre(0, 480, 960));
    EXPECT_THAT(Collect(rendition, 0x80, &RenditionEvent::tick),
                ElementsAre(480, testing::Gt(960), testing::Lt(1440)));
    // At tick 480 the release must precede the new strike, or it would silence the note just
    // begun.
    EXPECT_EQ(rendition.events[1].status, 0x80);
}

TEST(RenditionTest, AHairpinMovesVelocitiesAndOnlyASustainedVoicesExpression) {
    const Rendition rendition =
        Interpret(Parse("voice a 1\nvoice b 2 sustained\na b: p < C4/1 | D4 | f E4 |"));
    const auto velocities = Collect(rendition, 0x90, &RenditionEvent::data2);
    ASSERT_EQ(velocities.size(), 3u);
    // The middle bar lies halfway along the hairpin. The tolerance of 1 takes in rounding and the
    // integer division.
    EXPECT_NEAR(velocities[1], (velocities[0] + velocities[2]) / 2, 1);
    EXPECT_GT(velocities[2], velocities[0] + 30);
    EXPECT_THAT(Collect(rendition, 0xB0, &RenditionEvent::data2), ElementsAre());

    const auto expression = Collect(rendition, 0xB1, &RenditionEvent::data2);
    EXPECT_GT(expression.size(), 20u);
    EXPECT_TRUE(std::is_sorted(expression.begin(), expression.end()));
}

TEST(RenditionTest, AnUpbeatStartsTheFileAndTempoChangesKeepTheirPlace) {
    const Rendition rendition = Interpret(Parse("meter 2/4\nvoice a 3 tempo=60\na: r C4_ | tempo=120 r r |"));
    // The opening rest is cut, so C4 moves from tick 480 to 0 and the tempo change from 960 to
    // 480. That makes 480 ticks at 60 and 960 at 120, one second each. In the file the change
    // follows a delta of 0x83 0x60, which is 3 * 128 + 96 = 480.
    EXPECT_DOUBLE_EQ(rendition.GetSeconds(1440), 2.0);

    // clang-format off
    const uint8_t kFile[] = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 35,
        0, 0xFF, 0x51, 3, 0x0F, 0x42, 0x40,
        0, 0xFF, 0x58, 4, 2, 2, 24, 8,
        0, 0x92, 60, 76,
        0x83, 0x60, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20,
        0, 0x82, 60, 64,
        0, 0xFF, 0x2F, 0};
    // clang-format on
    EXPECT_THAT(BuildMidiFile(rendition), ElementsAreArray(kFile));
}

TEST(RenditionTest, AnEnsembleSetsUpItsPartsAndEffectsBeforeTheFirstNote) {
    const Rendition rendition = Interpret(Parse("ensemble 7\nvoice a 2\na: r C4 r r |"));
    EXPECT_THAT(Collect(rendition, 0xC0, &RenditionEvent::data1), ElementsAre(0));
    EXPECT_THAT(Collect(rendition, 0xC1, &RenditionEvent::data1), ElementsAre(7));
    EXPECT_THAT(Collect(rendition, 0xC2, &RenditionEvent::data1), ElementsAre(14));
    EXPECT_THAT(Collect(rendition, 0xC3, &RenditionEvent::data1), ElementsAre());
    // Bank 0, 1; volume 100; pan +20; reverb send 100, chorus send 0.
    EXPECT_THAT(Collect(rendition, 0xB1, &RenditionEvent::data2), ElementsAre(0, 1, 100, 84, 100, 0));
    // Reverb preset 1 and chorus preset 0, through the instrument's own parameters.
    EXPECT_THAT(Collect(rendition, 0xB0, &RenditionEvent::data2), testing::IsSupersetOf({88, 77, 1, 92}));
    const auto first = std::find_if(rendition.events.begin(), rendition.events.end(),
                                    [](const RenditionEvent& event) { return event.status == 0x91; });
    ASSERT_NE(first, rendition.events.end());
    EXPECT_EQ(first->tick, 0);
    // The first note is at tick 0 as well, so only the order of events puts the setup ahead of it.
    EXPECT_TRUE(std::all_of(rendition.events.begin(), first, [](const auto& e) { return e.tick == 0; }));

    // A program change has one data byte.
    const std::vector<uint8_t> file = BuildMidiFile(rendition);
    // A delta of 0, the program change with its single byte, then the next event's delta and
    // status. A second data byte would push 0xB1 out of place and the search would fail.
    const uint8_t kProgram[] = {0, 0xC1, 7, 0, 0xB1};
    EXPECT_NE(std::search(file.begin(), file.end(), std::begin(kProgram), std::end(kProgram)), file.end());
}

}  // namespace
}  // namespace tessavilan
