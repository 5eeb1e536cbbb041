/*
 * Checks the phrases of kPhraseTable as data, then the player that performs them. The first two
 * tests only parse, without an engine. The fixture ties a player to a test engine and mostly runs
 * the two in step, while its tests read the part's voice lists to see which keys the player holds.
 */
#include "engine/phrase_player.h"

#include <set>

#include "engine/phrase_table.h"
#include "playing_test.h"
#include "tonedata/tone_table.h"

namespace tessavilan {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using enum CPhraseEvent::Type;

constexpr int kMilliseconds = 1000;  // as a sample rate

// Phrase numbers count from 1 and the table from 0, so the number must be at least 1. Keys come
// back already transposed.
std::vector<CPhraseEvent> EventsOf(int phrase) {
    const PhraseRow& row = kPhraseTable[phrase - 1];
    return ParsePhrase(CPhrasePlayer::LoadPhraseResource(row.resource), row.transpose, kMilliseconds);
}

TEST(PhraseTest, EachIsAShortWellFormedFileThatLeavesThePartAsItWas) {
    for (int phrase = 1; phrase <= 34; ++phrase) {
        SCOPED_TRACE(phrase);
        const auto file = CPhrasePlayer::LoadPhraseResource(kPhraseTable[phrase - 1].resource);
        ASSERT_GT(file.size(), 26u);
        // Leaves out the 14-byte header chunk and the 8 bytes that open the track. A file of 1046
        // bytes has a track of 1024, stored as 4, 0 in the low bytes of its length.
        const size_t trackSize = file.size() - 22;
        EXPECT_THAT(std::vector(file.begin(), file.begin() + 26),
                    ElementsAre('M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0,
                                0, trackSize >> 8, trackSize & 0xFF, 0, 0xFF, 0x51, 3));

        const std::vector<CPhraseEvent> events = EventsOf(phrase);
        ASSERT_THAT(events, Not(IsEmpty()));
        EXPECT_THAT(events.back().frame, testing::AllOf(testing::Gt(3000), testing::Lt(13000)));
        std::set<int> keysDown;
        int pedal = 0;
        for (const CPhraseEvent& event : events) {
            if (event.type == ControlChange) {
                EXPECT_EQ(event.data1, 64) << "Stop would not undo this controller";
                pedal = event.data2;
            } else {
                // insert succeeds only for a key that is up, and erase returns 1 only for one that
                // is down, so a doubled note on or a stray note off fails.
                EXPECT_TRUE(event.type == NoteOn ? keysDown.insert(event.data1).second
                                                 : keysDown.erase(event.data1) == 1);
            }
        }
        EXPECT_THAT(keysDown, IsEmpty());
        EXPECT_EQ(pedal, 0);
    }
}

TEST(PhraseTest, EachLiesWithinTheRangeOfEveryToneThatUsesIt) {
    for (const ToneTableRow& tone : kToneTable) {
        for (const CPhraseEvent& event : EventsOf(tone.phrase)) {
            EXPECT_TRUE(event.type != NoteOn || (event.data1 >= tone.keyLow && event.data1 <= tone.keyHigh))
                << tone.name << " has no key " << int{event.data1};
        }
    }
}

class CPhrasePlayerTest : public CPlayingTest {
protected:
    static constexpr int kPianoPhrase = 25;

    CPhrasePlayerTest() { m_player.Init(m_engine.Dsp()); }

    bool Start(int phrase, int part = 0) {
        Settings(part).SetPhraseNumber(phrase);
        return m_player.Start(Part(part));
    }

    void Run(double seconds) {
        // Whole blocks are run, so the time is rounded up. The player goes first, so that the
        // engine's block already has its notes.
        for (int frame = 0; frame < seconds * 44100; frame += kBlockFrames) {
            m_player.ProcessBlock(kBlockFrames);
            m_engine.RunBlock();
        }
    }

    CPhrasePlayer m_player;
};

TEST_F(CPhrasePlayerTest, StopInMidPhraseReleasesNotesAndPedalWhateverTheOptionHasBecome) {
    for (const bool phraseMode : {true, false}) {
        m_player.SetPhraseMode(true);
        ASSERT_TRUE(Start(kPianoPhrase));
        Run(1.0);
        ASSERT_THAT(Held(), Not(IsEmpty()));
        ASSERT_THAT(Pedalled(), Not(IsEmpty()));

        // Stop has to release what Start began, whichever way the option points by then.
        m_player.SetPhraseMode(phraseMode);
        m_player.Stop();
        Run(0.5);
        EXPECT_EQ(Part().GetChannelState().controllers[kCcHold], 0);
        EXPECT_TRUE(FallsSilent());
    }
}

TEST_F(CPhrasePlayerTest, WithoutPhrasesThePreviewKeySoundsUntilStop) {
    ASSERT_TRUE(Start(kPianoPhrase, 1));
    Run(0.1);
    m_player.SetPhraseMode(false);
    Settings().SetPreviewKey(45);
    ASSERT_TRUE(Start(kPianoPhrase));
    Run(0.5);
    EXPECT_THAT(Held(), ElementsAre(45));
    EXPECT_THAT(Held(1), IsEmpty());

    m_player.SetPhraseMode(true);
    m_player.Stop();
    EXPECT_TRUE(FallsSilent());
}

TEST_F(CPhrasePlayerTest, Phrase15IsAnOctaveAbove28AndPhrase0IsSilent) {
    for (const auto& [phrase, firstKey] : {std::pair{28, 60}, {15, 72}}) {
        ASSERT_TRUE(Start(phrase));
        Run(0.01);
        EXPECT_THAT(Held(), ElementsAre(firstKey));
    }
    // FallsSilent runs the engine but not the player, so Start(0) itself must release the key that
    // phrase 15 left down.
    EXPECT_FALSE(Start(0));
    EXPECT_TRUE(FallsSilent());
}

// The violin's phrase reaches its second note, D4, after one beat at 80 a minute.
TEST_F(CPhrasePlayerTest, KeepsItsTempoAtEveryHostRate) {
    for (const int rate : {44100, 96000}) {
        m_engine.Dsp().SetHostSampleRate(rate);
        ASSERT_TRUE(Start(1));
        // A beat is 0.75 seconds, which is 33075 frames at 44100 and 72000 at 96000. This call
        // ends one frame short of it and the next one crosses it.
        m_player.ProcessBlock(rate * 3 / 4 - 1);
        EXPECT_THAT(Held(), ElementsAre(57));
        m_player.ProcessBlock(2);
        EXPECT_THAT(Held(), ElementsAre(57, 62));
    }
}

}  // namespace
}  // namespace tessavilan
