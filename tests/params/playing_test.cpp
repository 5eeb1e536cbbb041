/*
 * Plays notes on a test synth and measures the rendered sound, to show that parameters, commands,
 * templates and resets reach the voices, the meters and the posted notices. A parameter id packs
 * category, number, part and key into one byte each, so 0x0802003C is number 2 of category 8, part
 * 0, key 60. A test typically changes one thing, lets Listen run until it has settled, and judges
 * the left channel by its peak or frequency. State carries on from step to step within a test, so
 * the order of its lines matters.
 */
#include <cmath>

#include "facade_fixture.h"
#include "params/ensemble_templates.h"
#include "support/audio_measures.h"

namespace tessavilan {
namespace {

// With both effects off, so that only the voices are heard.
class Playing : public CFacadeTest {
protected:
    // The blocks after the two changes let the effects run out, and Forget comes last so that a
    // test finds only its own notices in Posted.
    Playing() {
        Set(0x04000000, 0);
        Set(0x05000000, 0);
        m_synth.RunBlocks(4);
        Forget();
    }

    // Of the left channel, once a change has settled.
    std::vector<float> Listen() {
        m_synth.RunBlocks(8);
        return m_synth.Render(64);
    }
    // Peak and Hertz both go through Listen, so each measurement moves the synth on by 8 blocks
    // and then the render. A note that is still held keeps sounding between them, but a released
    // one goes on fading.
    double Peak() { return MeasurePeak(Listen()); }
    double Hertz() { return MeasureFrequency(Listen(), 44100); }
};

using Ensembles = Playing;

TEST_F(Playing, ChangesReachANoteThatIsSounding) {
    m_synth.NoteOn(0, 69);
    EXPECT_NEAR(Hertz(), 440.0, 0.1);
    // The value counts tenths of a hertz, so 4500 tunes A to 450.0 Hz.
    Set(0x00010000, 4500);
    EXPECT_NEAR(Hertz(), 450.0, 0.1);
    Set(0x011B0000, 30);
    EXPECT_NEAR(Hertz(), 450.0 * std::exp2(30 / 1200.0), 0.1);
    // Number 9 of the scale tuning is the note A, the one that is held. Its -30 cents cancel the
    // +30 of the part's tuning, which leaves 450 Hz. ApplyTemperament then clears the scale offset
    // but not the part's tuning, so the pitch is back at about 457.9 Hz.
    Set(0x03090000, -30);
    EXPECT_NEAR(Hertz(), 450.0, 0.1);
    m_access.ApplyTemperament(0, 0, 0, kSetNormal);
    EXPECT_NEAR(Hertz(), 450.0 * std::exp2(30 / 1200.0), 0.1);

    const double full = Peak();
    Set(0x00000000, 50);
    EXPECT_NEAR(Peak() / full, 0.25, 0.005);
    Set(0x01110000, 3);  // 400 Hz, and wide
    Set(0x01120000, 0);
    Set(0x01100000, 12);
    // The switch comes last, when frequency, width and gain are already in place. The note at
    // 457.9 Hz is near the 400 Hz centre and so gets nearly the whole 12 dB, hence the tolerance
    // of 1 dB. Dividing by 0.25 takes out the level change made before.
    Set(0x010E0000, 1);
    EXPECT_NEAR(20 * std::log10(Peak() / full / 0.25), 12.0, 1.0);

    // The quarter level and the boost nearly cancel, as 0.25 times 3.98 is 0.995, so full is still
    // a fair measure here. Fully right leaves the left channel under a twentieth of it. The pan
    // returns to the centre before the volume goes to 0, or the silence could be the pan's doing.
    Set(0x01080000, 63);
    EXPECT_LT(Peak(), full / 20);
    Set(0x01080000, 0);
    Set(0x01070000, 0);
    EXPECT_LT(Peak(), 1e-5);
}

TEST_F(Playing, CommandsPlayAndStopNotes) {
    Set(0x0802003C, 1);
    EXPECT_NEAR(Hertz(), 261.63, 0.1);
    const double played = Peak();
    Set(0x0802003C, 0);
    // A released note fades, so it gets 40 blocks, somewhat more than a tenth of a second, before
    // exact silence is expected.
    m_synth.RunBlocks(40);
    EXPECT_EQ(Peak(), 0.0);
    // Velocity 100 gives the same peak as the command did, which fixes the loudness of notes that
    // are started by command.
    m_synth.NoteOn(0, 60, 100);
    EXPECT_NEAR(Peak(), played, 1e-3);

    // No extra blocks are run here: the sound must be gone within the 8 that Listen runs, unlike
    // after a plain release.
    Set(0x08000000, 1);
    EXPECT_EQ(Peak(), 0.0);

    m_synth.NoteOn(0, 60);
    Set(0x011E0000, 0);  // even to the value that it has
    EXPECT_EQ(Peak(), 0.0);

    Set(0x00070000, 0);  // the preview is then one note
    Set(0x08160000, 1);
    EXPECT_NEAR(Peak(), played, 1e-2);
    Set(0x08160000, 0);
    m_synth.RunBlocks(40);
    EXPECT_EQ(Peak(), 0.0);
}

TEST_F(Playing, LightLoadModeSilencesThePartsAndKeepsThePitch) {
    m_synth.NoteOn(0, 60);
    EXPECT_GT(Peak(), 0.01);
    // The switch cuts the note that is sounding, yet a note started afterwards is heard. Its pitch
    // may be off by 0.5 Hz, where the tests above allow 0.1.
    Set(0x00090000, 1);
    EXPECT_EQ(Peak(), 0.0);
    m_synth.NoteOn(0, 69);
    EXPECT_NEAR(Hertz(), 440.0, 0.5);
}

TEST_F(Playing, TheVoiceCountNeverExceedsTheLimit) {
    for (const int note : {60, 62, 64}) {
        m_synth.NoteOn(0, note);
    }
    m_synth.RunBlocks(2);
    EXPECT_EQ(Get(0x00040000), 3);
    // Lowering the limit under the number of sounding voices must show in the count at once, as
    // the test runs no block between the two lines.
    Set(0x00030000, 2);
    EXPECT_EQ(Get(0x00040000), 2);
}

TEST_F(Playing, MetersShowThePeakOnceOnAScaleOf12DecibelsToTheMark) {
    CLevelMeters& meters = m_synth.Dsp().GetMeters();
    const std::pair<double, int> cases[] = {
        {0.0005, 0}, {0.001, 0}, {std::pow(10.0, -2.4), 100}, {0.5, 433}, {1.0, 500}, {3.98, 599}, {4.0, 600},
    };
    for (const auto& [peak, position] : cases) {
        meters.RaisePart(7, static_cast<float>(peak));
        meters.RaiseOutput(OutputMeter::Right, static_cast<float>(peak));
        meters.RaiseOutput(OutputMeter::ReverbSend, static_cast<float>(peak));
        // Meters that were not raised, such as that of part 6, must stay at 0, so a peak never
        // spills over to a neighbour.
        EXPECT_EQ(Get(0x0A000000) + Get(0x0A040600) + Get(0x0A070000), 0);
        EXPECT_EQ(m_access.GetPartMeter(7), position);
        EXPECT_EQ(m_access.GetMasterMeters().right, position);
        // Read as a parameter, the same meter has a fifth of the resolution, rounded down: 599
        // becomes 119 and 600 becomes 120.
        EXPECT_EQ(Get(0x0A060000), position / 5);
        // Reading a meter takes its peak away, so a second read finds 0 and the next case starts
        // from empty meters.
        EXPECT_EQ(Get(0x0A050700) + Get(0x0A030000) + Get(0x0A060000), 0);
    }

    // Even a note-off counts as activity. Channels 1 and 15 set bits 1 and 15, 0x0002 + 0x8000 =
    // 0x8002, and reading the mask clears it.
    m_synth.NoteOff(1, 60);
    m_synth.NoteOff(15, 60);
    EXPECT_EQ(m_access.GetChannelActivity(), 0x8002);
    EXPECT_EQ(m_access.GetChannelActivity(), 0);
}

TEST_F(Ensembles, AnInstanceStartsOnTheSecondAndAResetReturnsToIt) {
    Set(0x04000000, 1);
    Set(0x05000000, 1);
    EXPECT_THAT(ToneOf(9), ElementsAre(0, 6, 0));
    EXPECT_THAT(ToneOf(15), ElementsAre(0, 1, 28));
    EXPECT_EQ(Get(0x01080F00), -60);
    EXPECT_EQ(Get(0x010A0800), 120);
    EXPECT_EQ(m_access.GetReverbPresetIndex(), 5);
    const std::vector<uint8_t> first = m_access.GetPartImage(0);

    m_access.ApplyEnsembleTemplate(12, kSetNormal);
    Set(0x011A0000, 12);
    Set(0x01260000, 0);
    // Dropping the earlier notices makes the count below that of the reset alone: it must post
    // 0x0B000000 exactly once.
    Forget();
    Set(0x08150000, 1);
    EXPECT_TRUE(m_access.GetPartImage(0) == first);
    EXPECT_THAT(ToneOf(15), ElementsAre(0, 1, 28));
    EXPECT_EQ(m_access.GetReverbPresetIndex(), 5);
    EXPECT_THAT(Posted(), testing::Contains(0x0B000000).Times(1));
}

TEST(Reset, SoundsAsANewInstanceDoes) {
    // The first part's tone in the power-on ensemble plays a solo line in its own way, unlike the first
    // preset tone, and its notes vary from one to the next.
    CTestSoundSet sounds;
    CPatch& tone = sounds.Tone(4, 3);
    tone.common.SetSoloRetrigger(1);
    tone.common.SetPortamentoSwitch(1);
    tone.common.SetPortamentoTime(40);
    CPatchPartial& partial = tone.partials[0];
    partial.SetRandomPitchDepth(20);
    partial.SetAlternatePanDepth(100);
    partial.SetLfoWaveform(0, 0);
    partial.SetLfoPitchDepth(0, 64 + 20);  // on the part's shared clock
    // If the first preset tone had the same setting, the checks of the retrigger parameter below
    // could not tell the two tones apart.
    ASSERT_EQ(sounds.Tone(0, 0).common.GetSoloRetrigger(), 0);

    // Legato: each note starts before the one before it ends.
    const auto playPhrase = [](CTestSynth& synth) {
        synth.Control(0, kCcMonoOn, 1);
        std::vector<float> heard;
        int previous = -1;
        for (const int note : {60, 64, 67, 72, 65}) {
            synth.NoteOn(0, note, 100);
            if (previous >= 0) {
                synth.NoteOff(0, previous);
            }
            previous = note;
            std::ranges::copy(synth.Render(30), std::back_inserter(heard));
        }
        synth.NoteOff(0, previous);
        std::ranges::copy(synth.Render(100), std::back_inserter(heard));
        return heard;
    };

    CTestSynth fresh(sounds);
    CTestSynth reset(fresh.Environment());
    // Playing the phrase first leaves traces behind: the last pitch for the portamento, the side
    // of the alternating pan, the random sequence and the clock of the shared LFO. The reset has
    // to clear them all, or the comparison at the end fails.
    playPhrase(reset);
    reset.Send(kMidiControlChange, kCcNrpnMsb, 88);
    reset.Send(kMidiControlChange, kCcNrpnLsb, 127);
    reset.Send(kMidiControlChange, kCcDataEntryMsb, 0);

    const ParamId retrigger = MakePartId(PartParam::SoloRetrigger, 0);
    EXPECT_EQ(fresh.Access().GetParam(retrigger), 1);
    EXPECT_EQ(reset.Access().GetParam(retrigger), 1);
    // The reset lets the effects fade out what they still held, across a block.
    fresh.RunBlocks(1);
    // Both synths run the same single block, so that their clocks still agree when the phrase
    // starts.
    reset.RunBlocks(1);
    const std::vector<float> heard = playPhrase(fresh);
    EXPECT_GT(MeasurePeak(heard), 0.01);
    // The samples are compared for exact equality, which two silent synths would pass too, hence
    // the check of the peak before it.
    EXPECT_TRUE(playPhrase(reset) == heard);
}

TEST_F(Ensembles, EveryToneThatOneNamesExists) {
    for (int index = 0; index < 14; ++index) {
        ASSERT_TRUE(m_access.ApplyEnsembleTemplate(index, kSetNormal));
        for (int part = 0; part < 16; ++part) {
            const EnsemblePart& seat = kEnsembleTemplates[index].parts[part];
            const std::array tone =
                seat.IsOff() ? std::array{0, 5, 0} : std::array{0, seat.bankLsb, seat.program};
            EXPECT_EQ(ToneOf(part), tone) << index << " " << part;
        }
    }
    EXPECT_FALSE(m_access.ApplyEnsembleTemplate(14, kSetNormal));
}

TEST_F(Ensembles, TheRecordedExamplePlaysWhileItsButtonIsHeld) {
    CTestSoundSet::WriteEnsembleExample(m_synth.Environment(), 3, 0x1010);

    m_access.PlayEnsembleAudition(3, true);
    EXPECT_TRUE(m_access.IsEnsembleAuditionPlaying());
    // The sample 0x1010 is 4112, which scales to 0.1028. Velocity 100 multiplies it by (100 / 127)
    // squared, about 0.62, so the peak is near 0.0637.
    EXPECT_NEAR(Peak(), 0x1010 * 0.000025 * std::pow(100 / 127.0, 2), 1e-4);
    m_access.PlayEnsembleAudition(3, false);
    m_synth.RunBlocks(35);  // a tenth of a second
    EXPECT_FALSE(m_access.IsEnsembleAuditionPlaying());
}

TEST_F(Ensembles, AnUnusedPartIsSilentUntilALaterOneUsesIt) {
    m_access.ApplyEnsembleTemplate(7, kSetNoNotify);
    // Part 3 is unused in this template. Its 0x01270300 is posted even under kSetNoNotify, which
    // holds back only the notice for the whole, 0x0B000000.
    EXPECT_THAT(Posted(),
                testing::AllOf(testing::Contains(0x01270300), testing::Not(testing::Contains(0x0B000000))));
    EXPECT_THAT(ToneOf(1), ElementsAre(0, 1, 7));
    EXPECT_EQ(Get(0x01080100), 20);
    EXPECT_EQ(m_access.GetPartToneName(3), "--------");
    EXPECT_EQ(Get(0x01270300), 0);
    // The unused part keeps its channel, so the note on channel 3 does address it and is silent
    // only because the part is off.
    EXPECT_EQ(Get(0x01010300), 3);
    m_synth.NoteOn(3, 69);
    EXPECT_EQ(Peak(), 0.0);

    m_access.ApplyEnsembleTemplate(8, kSetNormal);
    EXPECT_EQ(Posted().back(), 0x0B000000u);
    m_synth.NoteOn(3, 70);
    EXPECT_GT(Peak(), 0.01);
}

}  // namespace
}  // namespace tessavilan
