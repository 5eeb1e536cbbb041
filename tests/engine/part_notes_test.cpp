/*
 * Follows notes from key to voice: which ones are stopped when voices run short, how many waves a
 * note needs, and when key, pedal, solo line or drum class lets it end. The tests play on a part,
 * then read its held, pedalled and dying voices or the output itself. Some notes are sent with no
 * block run in between, since much of the logic concerns notes that have not started yet or are
 * still being replaced. The Keyboard fixture listens for key events to check what a display would
 * show.
 */
#include <functional>
#include <set>

#include "playing_test.h"

namespace tessavilan {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

void MakeEightWaves(CPatch& tone) {
    for (int i = 0; i < CPatch::kPartialCount; ++i) {
        tone.partialRange.SetPartialSwitch(i, true);
        // A second wave in each partial brings a note to eight waves.
        tone.partials[i].SetWaveNumberR(CTestSoundSet::kSineWave);
    }
}

using Stealing = CPlayingTest;

TEST_F(Stealing, TheLimitCountsWaves) {
    MakeEightWaves(Tone());
    for (int note = 60; note < 67; ++note) {
        Play(0, note);
        m_engine.RunBlocks(2);
    }
    // Seven notes would need 56 waves where 48 are allowed, so the oldest goes and six remain.
    EXPECT_THAT(Held(), ElementsAre(61, 62, 63, 64, 65, 66));
    EXPECT_EQ(m_engine.Dsp().GetActiveVoiceCount(false), 48);
}

TEST_F(Stealing, ALargeNoteStopsAsManySmallOnesAsItNeeds) {
    System().SetMaxVoices(10);
    for (int note = 60; note < 70; ++note) {
        Play(1, note);
    }
    m_engine.RunBlocks(3);
    MakeEightWaves(Tone());
    Play(0, 40);
    m_engine.RunBlocks(3);
    // Eight new waves leave room for two old ones under a limit of 10, so notes 60 to 67 are
    // stopped.
    EXPECT_THAT(Held(1), ElementsAre(68, 69));
    EXPECT_EQ(m_engine.Dsp().GetActiveVoiceCount(false), 10);
}

TEST_F(Stealing, DyingGoBeforePedalledBeforeHeldAndHighPartsFirstButDrumsLast) {
    System().SetMaxVoices(6);
    for (const int part : {1, 2}) {
        // The long release keeps these notes dying after their note-offs, so that they are still
        // there to be stolen.
        Tone(part).partials[0].SetAmpEnvTime(3, 100);
    }
    m_engine.Control(3, kCcHold, 127);
    for (const int part : {1, 2, 3, 4, 15, kDrums}) {
        Play(part, 60);
    }
    for (const int part : {1, 2, 3}) {
        m_engine.NoteOff(part, 60);
    }
    int note = 70;
    // The order of the victims is the rule under test: the dying notes of parts 2 and 1, the
    // pedalled one of part 3, then the held ones of parts 15 and 4.
    for (const int victim : {2, 1, 3, 15, 4}) {
        const auto count = [&] {
            return Held(victim).size() + Pedalled(victim).size() + Dying(victim).size();
        };
        // Checking before the theft as well catches a victim that was taken too early.
        ASSERT_EQ(count(), 1u) << victim;
        Play(0, note++);
        EXPECT_EQ(count(), 0u) << victim;
    }
    // Part 0 now holds five notes beside the drum, and the next one must replace one of those.
    Play(0, note);
    EXPECT_THAT(Held(kDrums), ElementsAre(60));
}

TEST_F(Stealing, TheQuietestGoesButNotOneThatHasYetToStart) {
    System().SetMaxVoices(3);
    Play(0, 60);
    Settings().SetEnvAttack(63);
    Play(0, 61);
    // Note 62 fills the limit of 3, so 63 needs a victim. No block has run since, so 62 has no
    // level yet and could pass for the quietest; the slowly rising 61 must go instead.
    m_engine.NoteOn(0, 62);
    m_engine.NoteOn(0, 63);
    EXPECT_THAT(Held(), ElementsAre(60, 62, 63));
}

TEST_F(Stealing, ABlockStartsNoMoreWavesThanTheLimit) {
    System().SetMaxVoices(2);
    for (const int note : {60, 61, 62}) {
        m_engine.NoteOn(0, note);
    }
    // The third note is refused rather than swapped for one of the first two, and its key does not
    // count as down.
    EXPECT_THAT(Held(), ElementsAre(60, 61));
    EXPECT_EQ(Part().GetChannelState().noteCounts[62], 0u);
}

TEST_F(Stealing, ADrumHitOfNoLengthSoundsOnAStolenVoice) {
    System().SetMaxVoices(1);
    Play(0, 60);
    Drum(40).SetEnvSustain(false);
    Drum(40).SetAmpEnvTime(3, 60);
    m_engine.NoteOn(kDrums, 40);
    // The hit ends in the block it starts in, while its voice is still being taken from note 60.
    // Without envelope sustain, it must ring on all the same.
    m_engine.NoteOff(kDrums, 40);
    m_engine.RunBlocks(35);  // the stolen note's release would be over
    EXPECT_GT(m_engine.RunBlock(), 0.01f);
}

using Notes = CPlayingTest;

TEST_F(Notes, ThirdRepeatOfAKeyStopsTheFirstVoice) {
    Play(0, 60, 10);
    Play(0, 60, 20);
    EXPECT_THAT(Held(), ElementsAre(60, 60));
    Play(0, 60, 30);
    EXPECT_THAT(Held(), ElementsAre(60, 60));
    // The velocities tell the strikes apart: finding 20 first shows that the strike with 10 was
    // stopped.
    EXPECT_EQ(Part().GetActiveList().FindByNote(60)->GetVelocity(), 20);

    Settings().SetSameNoteMode(0);
    Play(0, 60);
    Play(0, 60);
    // Mode 0 sets no such limit, so two old and two new strikes make four.
    EXPECT_EQ(Held().size(), 4u);
}

TEST_F(Notes, AKeyStruck256TimesStillEnds) {
    // A count kept in 8 bits would be back at 0 after 256 strikes, as if the key were up.
    for (int strike = 0; strike < 256; ++strike) {
        Play(0, 60);
    }
    m_engine.Control(0, kCcAllNotesOff, 0);
    EXPECT_TRUE(FallsSilent());
}

TEST_F(Notes, OnlyPartialsInTheirKeyAndVelocityZonesCount) {
    CPatchPartialRange& range = Tone().partialRange;
    range.SetKeyRangeUpper(0, 60);
    range.SetKeyFadeUpper(0, 2);
    range.SetPartialSwitch(1, true);
    range.SetVelocityRangeLower(1, 100);
    Tone().partials[1].SetWaveNumberR(1);
    // Key 62 is in the fade of 2 above 60 and still counts: one wave from partial 0 and two from
    // partial 1. Key 63 is past it and leaves two.
    EXPECT_EQ(Part().RequiredVoice(62, 100), 3);
    EXPECT_EQ(Part().RequiredVoice(63, 100), 2);

    Play(0, 63, 99);
    EXPECT_THAT(Held(), IsEmpty());
    // A key that makes no sound still counts as down, unlike a note refused for lack of waves.
    EXPECT_EQ(Part().GetChannelState().noteCounts[63], 1u);
    range.SetVelocityRangeSwitch(2);
    // With the switch at 2, the lower limit of 100 no longer shuts out velocity 99.
    EXPECT_EQ(Part().RequiredVoice(63, 99), 2);
}

TEST_F(Notes, ANoteCountsTheWavesOfItsShiftedKeyAndMovedVelocities) {
    CPatchPartialRange& range = Tone().partialRange;
    range.SetKeyRangeLower(0, 60);
    range.SetVelocityRangeSwitch(1);
    range.SetVelocityRangeLower(0, 80);
    // The zone starts at key 60 and velocity 80. A shift of 12 brings 50 in at 62, and an octave
    // down takes 65 out at 53. A sensitivity of 10 lifts velocity 70 into the zone, and -10 drops
    // 90 below it.
    const struct {
        const char* name;
        std::function<void()> change;
        int note, velocity;
        bool sounds;
    } cases[] = {
        {"key shift up", [&] { System().SetKeyShift(12); }, 50, 127, true},
        // 134 is taken as 128, which lies above every key range.
        {"past the top key", [&] { System().SetKeyShift(24); }, 110, 127, false},
        {"octave down", [&] { Tone().common.SetOctaveShift(63); }, 65, 127, false},
        {"softer zone", [&] { Settings().SetVelSwitchSens(10); }, 69, 70, true},
        {"louder zone", [&] { Settings().SetVelSwitchSens(-10); }, 69, 90, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // The count made beforehand, the voice list and the output must agree, or the voice limit
        // would be reckoned with the wrong number of waves.
        EXPECT_EQ(Part().RequiredVoice(c.note, c.velocity), c.sounds ? 1 : 0);
        Play(0, c.note, c.velocity);
        EXPECT_EQ(Held(), c.sounds ? std::vector{c.note} : std::vector<int>{});
        m_engine.RunBlocks(2);
        EXPECT_EQ(m_engine.RunBlock() > 0.01f, c.sounds);
        m_engine.Control(0, kCcAllSoundOff, 0);
        // The cases share one engine, so each setting goes back to neutral, which is 64 for the
        // octave.
        System().SetKeyShift(0);
        Tone().common.SetOctaveShift(64);
        Settings().SetVelSwitchSens(0);
    }
}

TEST_F(Notes, TheSoftPedalMayTakeANoteIntoAnotherVelocityZone) {
    CPatchPartialRange& range = Tone().partialRange;
    range.SetVelocityRangeSwitch(1);
    range.SetVelocityRangeUpper(0, 80);
    range.SetPartialSwitch(1, true);
    range.SetVelocityRangeLower(1, 81);
    Tone().partials[1].SetWaveNumberR(1);
    Tone().common.SetSustainType(1);
    m_engine.Control(0, kCcSoftPedal, 127);
    System().SetMaxVoices(1);  // too few for the second partial's two waves
    Play(0, 69, 90);           // softened to 76, below the second partial's zone
    m_engine.RunBlock();
    // Counted at velocity 90, the note would need two waves and not fit the limit. One sounding
    // voice shows that softening comes before counting.
    EXPECT_EQ(m_engine.Dsp().GetActiveVoiceCount(true), 1);
}

TEST_F(Notes, ADrumHitInAVelocityFadeSoundsSoftly) {
    Drum(40).SetWaveVelocityRangeLower(0, 80);
    Drum(40).SetWaveVelocityFadeLower(0, 20);
    // A fade of 20 below 80 reaches down to 60, so 70 counts and 59 does not.
    EXPECT_EQ(Part(kDrums).RequiredVoice(40, 70), 1);
    EXPECT_EQ(Part(kDrums).RequiredVoice(40, 59), 0);
    Play(kDrums, 40, 70);
    EXPECT_THAT(Held(kDrums), ElementsAre(40));
    m_engine.RunBlocks(2);
    EXPECT_GT(m_engine.RunBlock(), 0.001f);
}

using Pedals = CPlayingTest;

TEST_F(Pedals, HoldKeepsReleasedKeysUntilItCrossesTheMiddle) {
    m_engine.Control(0, kCcHold, 100);
    Play(0, 60);
    m_engine.NoteOff(0, 60);
    // From 64 up the pedal is down, so moving it from 100 to 64 releases nothing. 63 is up.
    m_engine.Control(0, kCcHold, 64);
    EXPECT_FALSE(FallsSilent());
    m_engine.Control(0, kCcHold, 63);
    EXPECT_TRUE(FallsSilent());
}

TEST_F(Pedals, SostenutoHoldsOnlyTheKeysThatWereDown) {
    Play(0, 60);
    m_engine.Control(0, kCcSostenuto, 127);
    // This key comes after the sostenuto pedal, so the hold pedal alone can keep it.
    Play(0, 64);
    m_engine.Control(0, kCcHold, 127);
    m_engine.NoteOff(0, 60);
    m_engine.NoteOff(0, 64);
    m_engine.Control(0, kCcHold, 0);
    EXPECT_THAT(Pedalled(), ElementsAre(60));
    EXPECT_THAT(Dying(), ElementsAre(64));
    // Resetting the controllers lifts the sostenuto pedal too, which frees note 60.
    m_engine.Control(0, kCcResetControllers, 0);
    EXPECT_TRUE(FallsSilent());
}

TEST_F(Pedals, ANoteThatBothHoldSoundsUntilBothAreUp) {
    // The pedals are lifted in both orders, as neither may release a note that the other still
    // keeps.
    for (const bool holdFirst : {false, true}) {
        Play(0, 60);
        m_engine.Control(0, kCcSostenuto, 127);
        m_engine.NoteOff(0, 60);
        m_engine.Control(0, kCcHold, 127);
        m_engine.Control(0, holdFirst ? kCcHold : kCcSostenuto, 0);
        EXPECT_THAT(Pedalled(), ElementsAre(60)) << holdFirst;
        EXPECT_FALSE(FallsSilent()) << holdFirst;
        m_engine.Control(0, holdFirst ? kCcSostenuto : kCcHold, 0);
        EXPECT_TRUE(FallsSilent()) << holdFirst;
    }
}

TEST_F(Pedals, OnlyAPianoToneCatchesDyingNotesAndLetsThemGoAgain) {
    Tone(1).common.SetSustainType(1);
    for (const int part : {0, 1}) {
        Play(part, 60);
        m_engine.Control(part, kCcSostenuto, 127);
        m_engine.NoteOff(part, 60);
        m_engine.Control(part, kCcSostenuto, 0);
        m_engine.RunBlocks(3);
        // Both notes have been dying for three blocks when this pedal goes down. Part 1, with
        // sustain type 1, takes its note back, while part 0 lets it fade.
        m_engine.Control(part, kCcHold, 127);
    }
    EXPECT_FALSE(FallsSilent());
    EXPECT_THAT(Pedalled(0), IsEmpty());
    EXPECT_THAT(Pedalled(1), ElementsAre(60));
    m_engine.Control(1, kCcHold, 0);
    EXPECT_TRUE(FallsSilent());
}

// With and without solo retrigger.
class Solo : public CPlayingTest, public testing::WithParamInterface<bool> {
protected:
    Solo() {
        m_engine.Control(0, kCcMonoOn, 1);
        Part().SetSoloRetrigger(GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(Retrigger, Solo, testing::Bool());

TEST_P(Solo, TheLineReturnsToTheHighestKeyStillDown) {
    Play(0, 55);
    const CVoice* first = Part().GetActiveList().GetHead();
    Play(0, 67);
    Play(0, 60);
    EXPECT_THAT(Held(), ElementsAre(60));
    // Without retrigger one voice is carried from key to key, so the pointer stays the same. With
    // it, a new voice starts.
    EXPECT_EQ(Part().GetActiveList().GetHead() != first, GetParam());
    m_engine.NoteOff(0, 60);
    EXPECT_THAT(Held(), ElementsAre(67));
    m_engine.NoteOff(0, 55);
    m_engine.RunBlocks(3);
    EXPECT_EQ(m_engine.Dsp().GetActiveVoiceCount(false), 1);
    m_engine.NoteOff(0, 67);
    EXPECT_TRUE(FallsSilent());
}

TEST_P(Solo, SeveralNotesInOneBlockLeaveOneVoice) {
    Part().SetPortamentoSwitch(true);
    for (const int limit : {48, 1}) {
        for (const bool fromSilence : {true, false}) {
            System().SetMaxVoices(limit);
            if (!fromSilence) {
                Play(0, 50);
            }
            for (const int note : {60, 62, 64}) {
                // Clears the number of waves started in this block, which at a limit of 1 would
                // otherwise have the second and third notes refused.
                m_engine.Synth().ResetBlockWaveCount();
                m_engine.NoteOn(0, note);
            }
            m_engine.RunBlocks(4);
            EXPECT_THAT(Held(), ElementsAre(64));
            EXPECT_EQ(m_engine.Dsp().GetActiveVoiceCount(false), 1) << limit << " " << fromSilence;
            m_engine.Control(0, kCcAllNotesOff, 0);
            EXPECT_TRUE(FallsSilent());
        }
    }
}

TEST_P(Solo, AllSoundOffAlsoEndsTheNoteBeingTakenOver) {
    Play(0, 60);
    // No block runs after this note, so the voice of 60 is still being replaced when the sound is
    // cut. Both must end.
    m_engine.NoteOn(0, 62);
    m_engine.Control(0, kCcAllSoundOff, 0);
    EXPECT_TRUE(FallsSilent());
}

TEST_P(Solo, AKeyThatIsDownOutlastsThePedal) {
    m_engine.Control(0, kCcHold, 127);
    Play(0, 60);
    m_engine.NoteOff(0, 60);
    Play(0, 62);
    m_engine.Control(0, kCcHold, 0);
    EXPECT_THAT(Held(), ElementsAre(62));
    m_engine.NoteOff(0, 62);
    EXPECT_TRUE(FallsSilent());
}

TEST_P(Solo, NoNoteHangsOnAKeyThatCannotSoundOrWasLostWithItsChannel) {
    Tone().partialRange.SetKeyRangeUpper(0, 70);
    Play(0, 60);
    // Key 80 is above the range and cannot sound, but it still goes down and up like any other.
    Play(0, 80);
    m_engine.NoteOff(0, 60);
    m_engine.NoteOff(0, 80);
    EXPECT_TRUE(FallsSilent());

    Play(0, 60);
    // The note-off for key 60 can no longer reach part 0 on its new channel. Part 1 is switched
    // off so that it does not answer there too. When 62 is let go, the line must not return to 60.
    Part().SetReceiveChannel(1);
    Part(1).SetReceiveChannel(16);
    Play(1, 62);
    m_engine.NoteOff(1, 62);
    EXPECT_TRUE(FallsSilent());
}

TEST_F(Notes, ARetriggerSoundsWhicheverBlockTheLastNoteEndsIn) {
    m_engine.Control(0, kCcMonoOn, 1);
    Part().SetSoloRetrigger(true);
    Tone().partials[0].SetWaveNumberL(CTestSoundSet::kOneShotWave);
    // The second note arrives before, around and after the end of the wave, so a retrigger that
    // relies on the old voice still running would fail in some round.
    for (int blocks = 80; blocks < 95; ++blocks) {  // the wave lasts 86
        m_engine.NoteOn(0, 69);
        m_engine.RunBlocks(blocks);
        m_engine.NoteOn(0, 70);
        m_engine.RunBlocks(4);
        EXPECT_GT(m_engine.RunBlock(), 0.01f) << blocks;
        m_engine.Control(0, kCcAllNotesOff, 0);
        ASSERT_TRUE(FallsSilent()) << blocks;
    }
}

using Drums = CPlayingTest;

TEST_F(Drums, KeysOfAClassCutEachOtherOffUnlessAKeyDampsIt) {
    for (const int exclusiveClass : {0, 1, 2, 10, 11, 31}) {
        Drum(42).SetExclusiveClass(exclusiveClass);
        Drum(46).SetExclusiveClass(exclusiveClass);
        Play(kDrums, 46);
        Play(kDrums, 42);
        // Just classes 2 and 31 cut off here. The drums of class 0 are independent, and classes 1,
        // 10 and 11 are left to their damp keys.
        EXPECT_EQ(Held(kDrums).size(), exclusiveClass == 2 || exclusiveClass == 31 ? 1u : 2u)
            << exclusiveClass;
        m_engine.Control(kDrums, kCcAllSoundOff, 0);
    }
    Drum(50).SetStopSameNote(true);
    Play(kDrums, 50);
    Play(kDrums, 50);
    Play(kDrums, 20);
    Play(kDrums, 109);
    // The second strike of 50 stopped the first, and 20 and 109 lie just outside the drum keys of
    // 21 to 108.
    EXPECT_THAT(Held(kDrums), ElementsAre(50));
}

TEST_F(Drums, ADampKeyShortensTheRingOfItsClassWithItsVelocity) {
    const struct {
        // Damp key 29 leaves 1 second of ring at velocity 127 and 2 at velocity 1, while key 30
        // stops its class at once.
        int dampKey, exclusiveClass, velocity, seconds;
    } cases[] = {{29, 1, 127, 1}, {29, 1, 1, 2}, {30, 10, 127, 0}, {31, 11, 64, 3}};
    Drum(60).SetEnvSustain(false);
    Drum(60).SetAmpEnvTime(1, 127);
    for (const auto& c : cases) {
        Drum(60).SetExclusiveClass(c.exclusiveClass);
        // With its wave switched off the damp key makes no voice of its own, so the loop below
        // times the ring of key 60 alone.
        Drum(c.dampKey).SetWaveSwitch(0, false);
        Play(kDrums, 60);
        m_engine.NoteOn(kDrums, c.dampKey, c.velocity);
        m_engine.NoteOff(kDrums, 60);  // in the same block, this must not undo the damping
        int blocks = 0;
        // The cap of 2000 blocks is about 5.8 seconds, so a ring that is not damped fails the
        // check instead of holding up the test.
        for (; !Dying(kDrums).empty() && blocks < 2000; ++blocks) {
            m_engine.RunBlock();
        }
        EXPECT_NEAR(blocks * 128 / 44100.0, c.seconds, 0.02) << c.dampKey;
    }
}

// The keys that an on-screen keyboard would show.
class Keyboard : public CPlayingTest, private CMidiReceiver {
protected:
    Keyboard() { m_engine.Synth().AddListener(this); }
    // This runs before the base class destroys the engine, so the listener can still be removed
    // from it.
    ~Keyboard() override { m_engine.Synth().RemoveListener(this); }

    std::set<int> m_shown;
    std::vector<int> m_drumHits;

private:
    void OnKeyStateChanged(int /*part*/, bool on, int note, int /*reserved*/) override {
        if (on) {
            m_shown.insert(note);
        } else {
            m_shown.erase(note);
        }
    }
    void OnRhythmNotePlayed(int part, int note, int velocity) override {
        m_drumHits = {part, note, velocity};
    }
};

TEST_F(Keyboard, ShowsAKeyWhileAFingerOrAPedalHoldsIt) {
    Play(0, 60);
    Play(0, 60);
    // One of the two strikes is still down, so the key must stay shown.
    m_engine.NoteOff(0, 60);
    m_engine.Control(0, kCcSostenuto, 127);
    m_engine.NoteOff(0, 60);
    m_engine.Control(0, kCcHold, 127);
    Play(0, 64);
    m_engine.NoteOff(0, 64);
    EXPECT_THAT(m_shown, ElementsAre(60, 64));
    m_engine.Control(0, kCcHold, 0);
    EXPECT_THAT(m_shown, ElementsAre(60));
    m_engine.Control(0, kCcSostenuto, 0);
    EXPECT_THAT(m_shown, IsEmpty());
}

TEST_F(Keyboard, ShowsAKeyThatBothPedalsHoldUntilBothAreUp) {
    Play(0, 60);
    m_engine.Control(0, kCcSostenuto, 127);
    m_engine.NoteOff(0, 60);
    m_engine.Control(0, kCcHold, 127);
    // The sostenuto pedal caught the note first, but the hold pedal has joined in since and must
    // keep the key shown.
    m_engine.Control(0, kCcSostenuto, 0);
    EXPECT_THAT(m_shown, ElementsAre(60));
    m_engine.Control(0, kCcHold, 0);
    EXPECT_THAT(m_shown, IsEmpty());
}

TEST_F(Keyboard, ShowsOnlyTheSoundingKeyOfASoloAndNoDrums) {
    m_engine.Control(0, kCcMonoOn, 1);
    Play(0, 60);
    Play(0, 64);
    EXPECT_THAT(m_shown, ElementsAre(64));
    m_engine.NoteOff(0, 64);
    EXPECT_THAT(m_shown, ElementsAre(60));

    // The part becomes a rhythm part while key 60 is still down, and the key must vanish without a
    // note-off. Drum hits arrive through OnRhythmNotePlayed instead.
    m_engine.Program(0, 6, 0);
    Play(0, 38, 90);
    EXPECT_THAT(m_shown, IsEmpty());
    EXPECT_THAT(m_drumHits, ElementsAre(0, 38, 90));
}

}  // namespace
}  // namespace tessavilan
