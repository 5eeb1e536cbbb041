// MIDI in, audio out: what a listener would hear, measured.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "playing_test.h"
#include "support/audio_measures.h"

namespace tessavilan {
namespace {

// The host rate at which the Sound tests measure. The first tuning test goes by the rate of its
// case instead.
constexpr double kRate = 44100;

// The test sine in the middle, at the default part volume and master volume of 100.
const double kFullLevel = CTestSoundSet::kSineLevel * 0.700775 * std::pow(100.0 / 127, 4);

double Squared(double x) {
    return x * x;
}

TEST(Tuning, EveryKeyIsInTuneAtEveryRate) {
    const struct {
        int hostRate;
        bool lightLoad;
    } cases[] = {{44100, false}, {48000, false}, {96000, false}, {44100, true}};
    CTestEnvironment environment;
    CTestEngine engine = OpenOnTestSounds(environment);
    engine.MakeDry();
    // One engine goes through all the cases, so a change of rate or load mode must also work after
    // notes have been played. Each key is tried at 44100 under full load, and every fifth key
    // otherwise.
    for (const auto& c : cases) {
        engine.Dsp().SetHostSampleRate(c.hostRate);
        engine.Dsp().SetLightLoadMode(c.lightLoad);

        // Counting cycles needs a few samples to each, which the top keys lack at the lowest rate.
        for (int key = 0; key <= (c.lightLoad ? 120 : 127);
             key += c.hostRate == 44100 && !c.lightLoad ? 1 : 5) {
            const double expected = KeyToFrequency(key);
            engine.NoteOn(0, key);
            engine.RunBlocks(4);
            // Low keys need longer than a tenth of a second: key 0, at about 8.2 Hz, gets six
            // cycles in 0.73 seconds.
            const double measured =
                MeasureFrequency(engine.Render(std::max(0.1, 6 / expected)).left, c.hostRate);
            EXPECT_NEAR(CentsBetween(measured, expected), 0, 1) << "key " << key << " at " << c.hostRate;
            // Silences this key at once, so that the next measurement hears one note alone.
            engine.Control(0, kCcAllSoundOff, 0);
        }
    }
}

TEST(Tuning, AWavesOwnRateTuningAndGroupAreHeeded) {
    std::vector<float> cycles(2000);
    for (size_t i = 0; i < cycles.size(); ++i) {
        // With 50 samples to a cycle, the 2000 samples hold 40 whole cycles, and the loop from the
        // first sample closes without a jump.
        cycles[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * static_cast<double>(i) / 50));
    }
    CTestSoundSet sounds;
    const uint16_t sample =
        sounds.Group(1).AddWave(EncodeLoopedWave(cycles, 0).value(), {57, 25, 30000}).value();
    sounds.Group(1).AddMap({{127, sample}});
    sounds.Tone(0).partials[0].SetWaveGroup(31);
    CTestEnvironment environment;
    sounds.Install(environment);
    CTestEngine engine;
    engine.MakeDry();

    engine.NoteOn(0, 57);
    // At its own key, 57, the wave runs at its recorded 30000 samples a second, which makes 600
    // Hz. Its tuning adds 25 cents. Reading the wave at any other rate would miss by far more than
    // the tolerance.
    EXPECT_NEAR(CentsBetween(MeasureFrequency(engine.Render(0.3).left, kRate), 30000.0 / 50), 25, 0.5);
}

// Measures what part 0 or the drums sound like after a change. Most tests list cases for Check,
// which resets the engine, applies the change, lets the measurement play its note and compares the
// result. Tests that change a note already sounding make that loop themselves.
class Sound : public CPlayingTest {
protected:
    // A change to part 0, or to the drums, and what it should make of a measurement.
    struct Case {
        const char* name;
        // Run only after the reset, which would undo it otherwise. It therefore looks up the tone
        // or part when called and must not hold on to an earlier one.
        std::function<void()> change;
        double expected;
    };

    CPatchPartial& Partial(int i = 0) { return Tone().partials[i]; }

    // Skips the blocks in which a start or a change is still on its way.
    CTestEngine::Audio Listen(double seconds = 0.15) {
        // Four blocks are 512 frames, close to 12 ms.
        m_engine.RunBlocks(4);
        return m_engine.Render(seconds);
    }

    // Counts in keys from A4, with cents as the fraction: 440 Hz is 69, and a tone 50 cents above
    // it is 69.5.
    double HearKey() { return 69 + CentsBetween(MeasureFrequency(Listen().left, kRate), 440) / 100; }
    // A sine's RMS times the square root of 2 is its peak. The result is 1 for the test sine at
    // full velocity with default settings.
    double HearLevel() { return MeasureRms(Listen().left) * std::sqrt(2.0) / kFullLevel; }

    // The pitch as a key, every 10 ms.
    std::vector<double> TrackPitch(double seconds) {
        // Rendered in one piece and then cut up. A slice is only 441 frames, so the note must be
        // high enough to fit several cycles into it: key 72 has about five.
        const std::vector<float> left = m_engine.Render(seconds).left;
        std::vector<double> keys;
        for (double time = 0; time + 0.01 <= seconds; time += 0.01) {
            keys.push_back(
                69 +
                CentsBetween(MeasureFrequency(SliceSeconds(left, kRate, time, time + 0.01), kRate), 440) /
                    100);
        }
        return keys;
    }

    // Half the swing of the pitch, in cents.
    double HearVibratoDepth(double seconds = 1) {
        const std::vector<double> keys = TrackPitch(seconds);
        // Keys times 100 are cents, and half of the swing is wanted, hence 50. A pitch moving
        // between 80.5 and 81.5 has a depth of 50 cents.
        return (*std::max_element(keys.begin(), keys.end()) - *std::min_element(keys.begin(), keys.end())) *
               50;
    }

    double HearVibratoPeriod() {
        const std::vector<double> keys = TrackPitch(4);
        // The tracked pitch is treated as a waveform of its own, sampled 100 times a second. Its
        // frequency is the vibrato's rate, and the inverse is the period in seconds.
        return 1 / MeasureFrequency(std::vector<float>(keys.begin(), keys.end()), 100);
    }

    void StartAgain() {
        System().SetToneRemain(false);
        m_engine.Synth().Reset();
        // Has to follow the reset, which switches the reverb on again.
        m_engine.MakeDry();
    }

    // The measurement plays the note itself, after the change. Checks use EXPECT, so one failing
    // case does not hide the next.
    void Check(const std::vector<Case>& cases, const std::function<double()>& measure, double tolerance) {
        for (const Case& c : cases) {
            StartAgain();
            c.change();
            EXPECT_NEAR(measure(), c.expected, tolerance) << c.name;
        }
    }
};

// Most of these parameters have their zero at 64. A key follow of 64 + 4 moves the pitch 0.4 keys
// for each key away from 60, so key 72 sounds at 64.8. The stretch case goes up three octaves to
// 108, and the stretch itself adds 18 cents.
TEST_F(Sound, EveryTuningAddsWhatItNames) {
    const std::vector<Case> cases = {
        {"partial", [&] { Partial().SetCoarseTune(64 + 7), Partial().SetFineTune(64 - 30); }, 72 + 6.7},
        {"tone", [&] { Tone().common.SetCoarseTune(64 - 5), Tone().common.SetFineTune(64 + 10); }, 72 - 4.9},
        {"octave", [&] { Tone().common.SetOctaveShift(62); }, 48},
        {"key follow", [&] { Partial().SetPitchKeyfollow(64 + 4); }, 60 + 12 * 0.4},
        {"stretch", [&] { Tone().common.SetStretchTuneDepth(3), Tone().common.SetOctaveShift(67); }, 108.18},
        {"pitch envelope",
         [&] {
             // Every point gets the same level, so the envelope shifts the pitch by a constant
             // amount: a third of six keys down, from 72 to 70.
             Partial().SetPitchEnvDepth(64 + 6);
             for (int point = 0; point < 4; ++point) {
                 Partial().SetPitchEnvLevel(point, 64 - 21);
             }
         },
         70},
        {"coarse RPN", [&] { m_engine.Rpn(0, 2, 64 - 13); }, 59},
        {"key shift", [&] { m_engine.Nrpn(0, 88, 114, 64 + 3); }, 75},
        {"character", [&] { Settings().SetCharacter(-20); }, 72},
    };
    Check(
        cases, [&] { return Play(0, 72), HearKey(); }, 0.01);
}

// Here the note comes before the change. A bend of 4096 is half of the way down, and the range of
// 12 that arrives after it makes that six keys. Scale tune moves C by 40 cents, and what is set
// for C sharp must not touch it. With tone remain, the old note outlives the program change and
// ignores the part's new bend.
TEST_F(Sound, TuningsReachANoteThatSoundsAlready) {
    const std::vector<Case> cases = {
        {"bend", [&] { m_engine.Bend(0, 16383); }, 74},
        {"bend range", [&] { m_engine.Bend(0, 4096), m_engine.Rpn(0, 0, 12); }, 66},
        {"fine RPN", [&] { m_engine.Rpn(0, 1, 32); }, 71.5},
        {"master tune", [&] { System().SetMasterTuneFreq(4420); }, 72.0785},
        {"scale tune", [&] { m_engine.Nrpn(0, 88, 48, 64 + 40), m_engine.Nrpn(0, 88, 49, 0); }, 72.4},
        {"scale tune off", [&] { m_engine.Nrpn(0, 88, 48, 64 + 40), m_engine.Nrpn(0, 88, 115, 0); }, 72},
        {"tone remain", [&] { System().SetToneRemain(true), m_engine.Program(0, 0, 1), m_engine.Bend(0, 0); },
         72},
    };
    for (const Case& c : cases) {
        StartAgain();
        Play(0, 72);
        c.change();
        EXPECT_NEAR(HearKey(), c.expected, 0.01) << c.name;
    }
}

// The drum sounds at its own key, 40, unless told otherwise. Coarse and fine tunings add up: 24
// keys and 20 cents give 64.2, and by NRPN 20 keys less 50 cents give 59.5.
TEST_F(Sound, ADrumHasItsOwnTuningsAndIgnoresTheBend) {
    const std::vector<Case> cases = {
        {"source key", [&] { Drum(40).SetSourceKey(70); }, 70},
        {"wave", [&] { Drum(40).SetWaveCoarseTune(0, 64 + 24), Drum(40).SetWaveFineTune(0, 64 + 20); }, 64.2},
        {"NRPNs", [&] { m_engine.Nrpn(kDrums, 24, 40, 64 + 20), m_engine.Nrpn(kDrums, 25, 40, 64 - 50); },
         59.5},
        {"bend", [&] { m_engine.Bend(kDrums, 0); }, 40},
    };
    Check(
        cases, [&] { return Play(kDrums, 40), HearKey(); }, 0.01);
}

TEST_F(Sound, TheLevelIsTheSquareOfTheVelocity) {
    for (const int part : {0, int{kDrums}}) {
        for (const int velocity : {16, 40, 64, 100, 127}) {
            StartAgain();
            Play(part, 69, velocity);
            // Squaring a ratio doubles its decibels: velocity 64 lies 5.95 dB below 127, so the
            // note should be 11.9 dB down.
            EXPECT_NEAR(ToDecibels(HearLevel()), 2 * ToDecibels(velocity / 127.0), 0.5) << velocity;
        }
    }
}

TEST_F(Sound, EveryLevelScalesByItsLaw) {
    const double half = Squared(64.0 / 127);
    const auto range = [&]() -> CPatchPartialRange& { return Tone().partialRange; };
    const std::vector<Case> cases = {
        {"default", [] {}, 1},
        {"partial and tone", [&] { Partial().SetLevel(64), Tone().common.SetLevel(100); },
         half * Squared(100.0 / 127)},
        {"part volume", [&] { Settings().SetVolume(50); }, 0.25},
        {"expression", [&] { m_engine.Control(0, kCcExpression, 64); }, half},
        {"master volume", [&] { m_engine.Nrpn(0, 88, 112, 50); }, 0.25},
        {"wave gain", [&] { Partial().SetWaveGain(2); }, 2},
        {"key fade", [&] { range().SetKeyRangeUpper(0, 67), range().SetKeyFadeUpper(0, 8); }, Squared(0.75)},
        {"velocity fade", [&] { range().SetVelocityRangeUpper(0, 117), range().SetVelocityFadeUpper(0, 20); },
         0.25},
        {"bias",
         [&] { Partial().SetBiasDirection(1), Partial().SetBiasPoint(57), Partial().SetBiasLevel(64 - 3); },
         0.7},
        {"bias, other side",
         [&] { Partial().SetBiasDirection(1), Partial().SetBiasPoint(81), Partial().SetBiasLevel(54); }, 1},
        {"velocity switch", [&] { range().SetVelocityRangeUpper(0, 126), Settings().SetVelSwitchSens(1); },
         0},
        {"top stays", [&] { range().SetVelocityRangeLower(0, 100), Settings().SetVelSwitchSens(30); }, 1},
        {"soft pedal", [&] { Tone().common.SetSustainType(1), m_engine.Control(0, kCcSoftPedal, 127); },
         Squared(107.0 / 127)},
        {"no such wave", [&] { Partial().SetWaveNumberL(99); }, 0},
    };
    Check(
        cases, [&] { return Play(0, 69), HearLevel(); }, 0.015);

    // The two waves are the same sine in step, so their amplitudes add: 1 for the first and about
    // 0.254 for the second at level 64.
    const std::vector<Case> drumCases = {
        {"key level", [&] { m_engine.Nrpn(kDrums, 26, 69, 64); }, half},
        {"key offset", [&] { Settings(kDrums).SetKeyLevel(69, 32); }, 0.5},
        {"two waves", [&] { Drum(69).SetWaveSwitch(3, true), Drum(69).SetWaveLevel(3, 64); }, 1 + half},
        {"ranges off", [&] { Drum(69).SetVelocityRangeSwitch(0); }, 0},
    };
    Check(
        drumCases, [&] { return Play(kDrums, 69), HearLevel(); }, 0.015);
}

TEST_F(Sound, PanPlacesTheNote) {
    // From -1, left alone, to 1.
    const auto hearSide = [&] {
        // Both sides come from one rendering, so they describe the same stretch of the note.
        const CTestEngine::Audio audio = Listen();
        const double left = MeasureRms(audio.left);
        const double right = MeasureRms(audio.right);
        return (right - left) / (right + left);
    };
    // Only the second partial sounds.
    const auto second = [&] {
        Tone().partialRange.SetPartialSwitch(0, false);
        Tone().partialRange.SetPartialSwitch(1, true);
        Partial(1).SetWaveNumberL(CTestSoundSet::kSineWave);
        // Returned as a reference wrapper, because a plain return would copy the partial and the
        // caller's change would be lost.
        return std::ref(Partial(1));
    };
    // The pans of part, partial and tone are added, -40 + 10 + 30 = 0, and key 78 is high enough
    // for key follow to reach the side. The part's key follow acts on the first partial alone, so
    // the second stays in the middle.
    const std::vector<Case> cases = {
        {"centre", [] {}, 0},
        {"part", [&] { Settings().SetPan(-63); }, -1},
        {"sum", [&] { Settings().SetPan(-40), Partial().SetPan(64 + 10), Tone().common.SetPan(64 + 30); }, 0},
        {"key follow", [&] { Part().SetPanKeyfollow(74); }, 1},
        {"a partial's own key follow", [&] { second().get().SetPanKeyfollow(64 - 10); }, -1},
        {"not the first partial's", [&] { second(), Part().SetPanKeyfollow(74); }, 0},
    };
    Check(
        cases, [&] { return Play(0, 78), hearSide(); }, 0.01);

    StartAgain();
    Partial().SetAlternatePanDepth(127);
    Play(0, 60);
    const double firstSide = hearSide();
    m_engine.Control(0, kCcAllSoundOff, 0);
    Play(0, 60);
    // The product is -1 only if the two notes lie at opposite extremes, whichever side comes
    // first.
    EXPECT_NEAR(firstSide * hearSide(), -1, 0.01);

    StartAgain();
    Play(kDrums, 60);
    // Sent while the drum sounds, so the pan must also reach a voice that has already started.
    m_engine.Nrpn(kDrums, 28, 60, 127);
    EXPECT_NEAR(hearSide(), 1, 0.01);
}

TEST_F(Sound, AStereoPartialHasAWaveOnEachSideUntilStereoIsOff) {
    for (const bool stereoOff : {false, true}) {
        StartAgain();
        Partial().SetWaveNumberR(CTestSoundSet::kSawWave);
        Settings().SetStereoOff(stereoOff);
        Play(0, 69);
        const CTestEngine::Audio audio = Listen();
        // At key 69 the saw has a second harmonic at 880 Hz and the sine has none, so energy there
        // tells which wave a side plays. The left keeps the sine in both passes.
        EXPECT_LT(MeasureAmplitudeAt(audio.left, kRate, 880), 0.001);
        EXPECT_EQ(MeasureAmplitudeAt(audio.right, kRate, 880) > 0.01, !stereoOff);
    }
}

TEST_F(Sound, TheFilterOpensWithCutoffVelocityAndItsEnvelope) {
    // The eighth harmonic of the saw against its first, in dB from the unfiltered wave.
    const auto hearBrightness = [&] {
        const std::vector<float> left = Listen().left;
        // The eighth harmonic of a saw has an eighth of the first one's amplitude, so the factor 8
        // brings the open filter to 0 dB.
        return ToDecibels(8 * MeasureAmplitudeAt(left, kRate, 880) / MeasureAmplitudeAt(left, kRate, 110));
    };
    const auto brightnessWith = [&](int cutoff, const std::function<void()>& change, int velocity = 127) {
        StartAgain();
        Partial().SetWaveNumberL(CTestSoundSet::kSawWave);
        Partial().SetFilterType(1);
        Partial().SetCutoff(cutoff);
        // Runs after the basic settings and before the note, so a change may override them and is
        // in place when the voice starts.
        change();
        Play(0, 45, velocity);
        return hearBrightness();
    };

    EXPECT_NEAR(brightnessWith(127, [] {}), 0, 1);
    // The reference for the rest of the test: cutoff 60 with nothing else acting on it.
    const double dull = brightnessWith(60, [] {});
    const double duller = brightnessWith(50, [] {});
    EXPECT_LT(dull, -12);
    EXPECT_LT(duller, dull - 3);

    // Each of these comes to ten steps of cutoff, of 110 cents each.
    EXPECT_NEAR(brightnessWith(50, [&] { Settings().SetCutoff(10); }), dull, 0.5);
    EXPECT_NEAR(brightnessWith(49, [&] { Partial().SetFilterEnvDepth(64 + 4); }), dull, 0.5);
    // Key 45 lies 15 keys below 60, and 0.8 of that is 12 keys, or 1200 cents. That makes 10.9
    // steps, which bring 71 down to about 60.
    EXPECT_NEAR(brightnessWith(71, [&] { Partial().SetCutoffKeyfollow(64 + 8); }), dull, 0.5);
    EXPECT_NEAR(brightnessWith(
                    82, [&] { Partial().SetCutoffVelocitySens(64 + 21); }, 63),
                dull, 0.5);

    // With sustain type 2 the soft pedal lowers the cutoff, where type 1 lowers the level.
    const auto softPedal = [&] { Tone().common.SetSustainType(2), m_engine.Control(0, kCcSoftPedal, 127); };
    EXPECT_NEAR(brightnessWith(67, softPedal), dull, 0.5);

    // At 83 the cutoff lies near that harmonic.
    EXPECT_GT(brightnessWith(83, [&] { Settings().SetResonance(40); }), brightnessWith(83, [] {}) + 3);

    Drum(45).SetWaveNumberL(0, CTestSoundSet::kSawWave);
    Drum(45).SetFilterType(1);
    Drum(45).SetCutoff(70);
    // The last melodic note must be gone, as the drum's saw is measured at the same two
    // frequencies.
    m_engine.Control(0, kCcAllSoundOff, 0);
    Play(kDrums, 45);
    Settings(kDrums).SetCutoff(-10);
    // The drum is already sounding, and the mark makes its voice take up the new offset: 70 - 10
    // is the reference cutoff of 60.
    Part(kDrums).MarkDirty(kDirtyCutoff);
    EXPECT_NEAR(hearBrightness(), dull, 0.5);
}

TEST_F(Sound, TheEnvelopeTakesItsTimesWithThePartsOffsets) {
    const auto secondsUntilFree = [&] {
        int blocks = 0;
        // The limit of 2000 blocks, almost six seconds, keeps a voice that never ends from hanging
        // the test.
        for (; m_engine.Synth().GetFreeList().GetCount() < kSlotCount && blocks < 2000; ++blocks) {
            m_engine.RunBlock();
        }
        return blocks * 128 / kRate;
    };
    // A key follow of 64 + 5 halves the time at key 84, two octaves above the centre.
    const std::vector<Case> releases = {
        {"tone", [&] { Partial().SetAmpEnvTime(3, 40); }, 0.505},
        {"part", [&] { Settings().SetEnvRelease(20); }, 0.286},
        {"key follow", [&] { Partial().SetAmpEnvTime(3, 40), Partial().SetAmpEnvTimeKeyfollow(64 + 5); },
         0.505 / 2},
    };
    // Listen gives the note time to settle before its key goes up, so only the release is timed.
    // The tolerance is about four blocks of 2.9 ms.
    Check(
        releases, [&] { return Play(0, 84), Listen(), m_engine.NoteOff(0, 84), secondsUntilFree(); }, 0.012);

    // Without a sustain level the note lasts for its attack and two decays, of 57 ms each unless changed.
    const std::vector<Case> attacks = {
        {"attack", [&] { Settings().SetEnvAttack(30); }, 0.286 + 0.114},
        {"decay", [&] { Settings().SetEnvDecay(10); }, 2 * 0.146},
        {"soft notes slower", [&] { Settings().SetVelAttackSens(40); }, 0.286 + 0.114},
        {"loud notes slower", [&] { Settings().SetVelAttackSens(-40); }, 0.057 + 0.114},
        {"delay of a sixteenth", [&] { Partial().SetDelayMode(1), Partial().SetDelayTime(128); },
         0.125 + 0.114},
    };
    // With the sustain level at 0 the voice frees itself, and no note off is sent.
    Check(
        attacks, [&] { return Partial().SetAmpEnvLevel(2, 0), Play(0, 69, 32), secondsUntilFree(); }, 0.012);
}

TEST_F(Sound, VibratoHasTheDepthAndTheRateThatAreSet) {
    // Depths grow with the square of the setting: 10 from the tone and 11 from the part are a
    // third of 63, and a ninth of 1200 cents is 133. In the delayed case the vibrato has not begun
    // by the end of the measurement.
    const std::vector<Case> depths = {
        {"none", [] {}, 0},
        {"wheel", [&] { m_engine.Control(0, kCcModulation, 127); }, 50},
        {"half wheel, RPN", [&] { m_engine.Rpn(0, 5, 2), m_engine.Control(0, kCcModulation, 64); },
         200 * 64 / 127.0},
        {"tone and part", [&] { Partial().SetLfoPitchDepth(0, 64 + 10), Settings().SetVibratoDepth(11); },
         1200 / 9.0},
        {"delayed", [&] { Settings().SetVibratoDepth(21), Settings().SetVibratoDelay(32); }, 0},
        {"second LFO", [&] { Settings().SetRandModDepth(-21); }, 1200 / 9.0},
    };
    Check(
        depths,
        [&] {
            // Both LFOs get the same waveform, so that their swings can be compared.
            Partial().SetLfoWaveform(0, 0);
            Partial().SetLfoWaveform(1, 0);
            return Play(0, 81), m_engine.RunBlocks(4), HearVibratoDepth();
        },
        2);

    // The part's rate offset moves a rate taken from the table, but a note length keeps to the
    // tempo: a dotted eighth at 120 stays 0.375 seconds.
    const std::vector<Case> periods = {
        {"table", [&] { Settings().SetVibratoRate(-12); }, 0.399123},
        {"dotted eighth", [&] { Partial().SetLfoRate(0, 133), Settings().SetVibratoRate(30); }, 0.375},
    };
    Check(
        periods,
        [&] { return Play(0, 81), m_engine.Control(0, kCcModulation, 127), Listen(), HearVibratoPeriod(); },
        0.002);
}

TEST_F(Sound, TheFirstLfoAlsoMovesLevelPanAndCutoff) {
    // A square wave of a second, from its start: the left side in the second half against the first.
    const auto hearSecondHalf = [&] {
        Partial().SetLfoWaveform(0, 4);
        Partial().SetLfoRate(0, 135);
        // The wave must start with the note, or the two windows would not match its halves. They
        // also keep clear of the jump at half a second.
        Partial().SetLfoKeySync(0, true);
        m_engine.NoteOn(0, 69);
        const std::vector<float> left = m_engine.Render(1).left;
        return MeasureRms(SliceSeconds(left, kRate, 0.6, 0.9)) /
               MeasureRms(SliceSeconds(left, kRate, 0.1, 0.4));
    };
    // The expected number is the ratio of the second half to the first: half the level, nothing on
    // the left once the pan has gone right, and nothing through a filter that has closed.
    const std::vector<Case> cases = {
        {"level", [&] { Partial().SetLfoAmpDepth(0, 127); }, 0.5},
        {"pan", [&] { Settings().SetPan(32), Partial().SetLfoPanDepth(0, 1); }, 0},
        {"cutoff",
         [&] {
             Partial().SetFilterType(1), Partial().SetCutoff(90), Partial().SetLfoFilterDepth(0, 64 + 50);
         },
         0},
    };
    Check(cases, hearSecondHalf, 0.02);
}

// The program change leaves the held voice on its old sine, which shows as no energy at 440 Hz,
// the second harmonic of key 57. The next note brings in the saw, and still a single voice is
// active.
TEST_F(Sound, ASoloLineChangesToTheNewToneWithItsNextNote) {
    m_engine.Control(0, kCcMonoOn, 1);
    Play(0, 57);
    m_engine.Program(0, 0, 1);
    Partial().SetWaveNumberL(CTestSoundSet::kSawWave);
    EXPECT_LT(MeasureAmplitudeAt(Listen().left, kRate, 440), 0.001);
    Play(0, 69);
    EXPECT_NEAR(MeasureAmplitudeAt(Listen().left, kRate, 880), kFullLevel / 4, 0.002);
    EXPECT_EQ(m_engine.Dsp().GetActiveVoiceCount(false), 1);
}

TEST_F(Sound, TheWheelCrossfadesAToneThatHasTheModulationFade) {
    const auto hearSaw = [&](double seconds) {
        // Scaled so that 1 is the saw's second harmonic at its full level, and 0 means that the
        // sine alone is heard.
        return MeasureAmplitudeAt(m_engine.Render(seconds).left, kRate, 880) / (kFullLevel / 4);
    };
    m_engine.Program(0, 1, 2);
    m_engine.Control(0, kCcBreath, 40);
    Play(0, 69);
    EXPECT_NEAR(hearSaw(0.1), 0, 0.01);
    m_engine.Control(0, kCcModulation, 64);
    // The fade runs evenly for these 0.4 seconds, so the average over them is half, and the next
    // rendering finds it complete.
    EXPECT_NEAR(hearSaw(0.4), 0.5, 0.03);
    EXPECT_NEAR(hearSaw(0.1), 1, 0.03);

    // With the breath controller at 0 the fade no longer takes time, and two blocks are enough.
    // Half of the previous wheel position gives a quarter of the amplitude.
    m_engine.Control(0, kCcBreath, 0);
    m_engine.Control(0, kCcModulation, 32);
    m_engine.RunBlocks(2);
    EXPECT_NEAR(hearSaw(0.1), 0.25, 0.01);
}

TEST_F(Sound, PortamentoGlidesFromTheLastNoteInItsTime) {
    const auto mono = [&] { m_engine.Control(0, kCcMonoOn, 1); };
    const auto letGo = [&] { m_engine.Control(0, kCcAllSoundOff, 0); };

    // Six keys upwards, at 0.4 seconds an octave unless changed: where is the pitch after 0.1?
    const std::vector<Case> cases = {
        {"poly", letGo, 78},
        {"legato", mono, 78},
        {"retrigger", [&] { mono(), Part().SetSoloRetrigger(true); }, 78},
        {"constant time", [&] { mono(), Tone().common.SetPortamentoType(1); }, 76.5},
        {"no time", [&] { mono(), Part().SetPortamentoTime(0); }, 81},
        {"switched off", [&] { mono(), Part().SetPortamentoSwitch(false); }, 81},
        {"only between held notes", [&] { Tone().common.SetPortamentoLegato(true); }, 81},
    };
    for (const Case& c : cases) {
        StartAgain();
        Part().SetPortamentoSwitch(true);
        Part().SetPortamentoTime(57);
        c.change();
        Play(0, 75);
        Listen();
        // In poly mode the first note would go on sounding and spoil the tracking. In mono mode it
        // has to stay held for the second to be legato.
        if (!Part().IsMono()) {
            letGo();
        }
        m_engine.NoteOn(0, 81);
        const std::vector<double> keys = TrackPitch(0.5);
        // These slices cover 90 to 110 ms, so their mean is the pitch at 0.1 seconds.
        EXPECT_NEAR((keys[9] + keys[10]) / 2, c.expected, 0.15) << c.name;
        EXPECT_NEAR(keys.back(), 81, 0.02) << c.name;
    }
}

TEST_F(Sound, ALegatoGlideFromTheLatchedNoteIgnoresANoteOfUnderEightBlocks) {
    // C4, E4 and then G4, each held over the next; at 0.4 seconds an octave, where is the pitch 0.05 seconds
    // into the glide to G4? A quick E4 is passed over, and the glide starts from C4.
    const struct {
        int blocksOnE4;
        double expected;
    } cases[] = {{20, 64 + 1.5}, {2, 60 + 1.5}};
    for (const auto& c : cases) {
        StartAgain();
        m_engine.Control(0, kCcMonoOn, 1);
        Part().SetPortamentoSwitch(true);
        Part().SetPortamentoTime(57);
        Tone().common.SetPortamentoStart(1);
        // None of the three keys is released, so each new note is played legato.
        m_engine.NoteOn(0, 60);
        m_engine.RunBlocks(20);
        m_engine.NoteOn(0, 64);
        m_engine.RunBlocks(c.blocksOnE4);
        m_engine.NoteOn(0, 67);
        const std::vector<double> keys = TrackPitch(0.3);
        // Slices 4 and 5 meet at 0.05 seconds, when the glide has covered 1.5 keys from the note
        // it started at.
        EXPECT_NEAR((keys[4] + keys[5]) / 2, c.expected, 0.15) << c.blocksOnE4;
        EXPECT_NEAR(keys.back(), 67, 0.02) << c.blocksOnE4;
    }
}

TEST_F(Sound, AGlideThatIsInterruptedTurnsRoundWhereItIs) {
    for (const bool retrigger : {false, true}) {
        StartAgain();
        m_engine.Control(0, kCcMonoOn, 1);
        Part().SetSoloRetrigger(retrigger);
        Part().SetPortamentoSwitch(true);
        Part().SetPortamentoTime(57);
        Play(0, 72);
        Listen();
        m_engine.NoteOn(0, 80);  // passed within a block, so never heard
        m_engine.NoteOn(0, 84);
        // Key 80 leaves while 84 sounds and must not become a note to return to.
        m_engine.NoteOff(0, 80);
        m_engine.Render(0.2);
        // After 0.2 seconds the glide from 72 is at 78, halfway to 84. With 84 released it turns
        // back to 72, the one key still held.
        m_engine.NoteOff(0, 84);
        const std::vector<double> keys = TrackPitch(0.3);
        // This slice is centred 15 ms after the turn, when the pitch has fallen about half a key
        // from 78.
        EXPECT_NEAR(keys[1], 77.5, 0.3) << retrigger;
        EXPECT_NEAR(keys.back(), 72, 0.02) << retrigger;
    }
}

TEST_F(Sound, TheReverbHearsAPartByItsSendAndItsVolume) {
    const auto hearTail = [&](int part, const std::function<void()>& change) {
        // Uses the bare reset, because StartAgain would make the engine dry and leave no reverb to
        // hear.
        m_engine.Synth().Reset();
        m_engine.RunBlocks(8);
        change();
        Play(part, 69);
        m_engine.Render(0.2);
        // Cuts the note itself, so that what Listen measures is the reverb alone.
        m_engine.Control(part, kCcAllSoundOff, 0);
        return MeasureRms(Listen().left);
    };
    const double full = hearTail(0, [&] { Settings().SetReverbSend(127); });
    EXPECT_GT(full, 0.001);
    // Half the part volume gives a quarter of the reverb, as it does of the direct sound.
    EXPECT_NEAR(hearTail(0, [&] { Settings().SetReverbSend(127), Settings().SetVolume(50); }) / full, 0.25,
                0.02);
    EXPECT_NEAR(hearTail(0, [] {}) / full, 40.0 / 127, 0.02);
    // A drum's own send is multiplied by that of its part, 40 by default: 40 / 127 times 64 / 127
    // is about 0.16 of the full tail.
    EXPECT_NEAR(hearTail(kDrums, [&] { Drum(69).SetReverbSend(64); }) / full, 40.0 / 127 * 64 / 127, 0.02);
}

}  // namespace
}  // namespace tessavilan
