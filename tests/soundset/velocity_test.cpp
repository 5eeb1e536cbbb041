// How the tones follow the velocity. Where the recordings' own file, played by a SoundFont player, makes a
// soft note darker than a loud one, the installed sound set darkens it about as much, and makes it about as
// much quieter.

#include <gmock/gmock.h>

#include "soundset/home.h"
#include "soundset/source_player.h"
#include "soundset/spectrum.h"
#include "soundset/try_out.h"
#include "support/audio_measures.h"

namespace tessavilan {
namespace {

constexpr int kRate = CTryOut::kRate;
constexpr int kSoft = 40, kLoud = 110;

// Of the soft note's spectral centroid against the loud one's.
constexpr double kMaxBrightnessStep = 0.1;
// Of how much quieter the soft note is. One velocity sensitivity serves all tones; the source's differ.
constexpr double kMaxLevelStep = 3.5;

// The mean frequency of a stretch of sound, weighted by amplitude, over what is heard.
double MeasureCentroid(Signal note, double from, double to) {
    constexpr double kStep = 5, kLowest = 20, kHighest = 20000;
    const CSpectrum spectrum(SliceSeconds(note, kRate, from, to), kRate);
    double sum = 0, weight = 0;
    for (double hertz = kLowest; hertz < kHighest; hertz += kStep) {
        const double amplitude = spectrum.AmplitudeAt(hertz);
        sum += hertz * amplitude;
        weight += amplitude;
    }
    return weight > 0 ? sum / weight : 0;
}

struct Preset {
    const char* name;
    int bankKey, program;  // ours
    int sourceProgram;     // the source's, in its General MIDI bank
    std::vector<int> keys;
    bool struck = false;  // judged as it begins to die away; a held note after its attack
};

// A note at a velocity, as it is heard.
struct Heard {
    double centroid = 0;
    double decibels = 0;
};

Heard Hear(Signal note, bool struck) {
    const double from = struck ? 0.05 : 0.3, to = struck ? 0.55 : 1.3;
    return {MeasureCentroid(note, from, to), ToDecibels(MeasureRms(SliceSeconds(note, kRate, from, to)))};
}

// How a preset's soft notes differ from its loud ones, on the average of its keys.
struct Step {
    double brightness = 0;  // the ratio of the centroids
    double decibels = 0;    // how much quieter
};

template <class PlayNote>
Step MeasureStep(const Preset& preset, PlayNote play) {
    Step step;
    for (const int key : preset.keys) {
        const Heard soft = Hear(play(key, kSoft), preset.struck),
                    loud = Hear(play(key, kLoud), preset.struck);
        step.brightness += soft.centroid / loud.centroid / preset.keys.size();
        step.decibels += (loud.decibels - soft.decibels) / preset.keys.size();
    }
    return step;
}

class VelocityTest : public testing::TestWithParam<Preset> {
protected:
    void SetUp() override { Home::UseRegistry(); }
};

TEST_P(VelocityTest, SoftNotesAreAsDarkAndAsQuietAsTheSources) {
    const Preset& preset = GetParam();
    CTryOut tryOut;
    CSourcePlayer source(kRate);
    ASSERT_EQ(tryOut.GetError(), "");
    ASSERT_EQ(source.GetError(), "");
    tryOut.Select(0, preset.bankKey, preset.program);

    // Each note starts alone, and no solo tone takes it for a legato one.
    constexpr double kHeld = 1.5, kAfter = 1;
    const Step ours = MeasureStep(preset, [&](int key, int velocity) {
        tryOut.Play(0, key, velocity);
        const std::vector<float> note = tryOut.Render(kHeld);
        tryOut.Release(0, key);
        tryOut.Silence(0);
        tryOut.Render(kAfter);
        return note;
    });
    const Step theirs = MeasureStep(preset, [&](int key, int velocity) {
        return source.PlayNote(0, preset.sourceProgram, key, velocity, kHeld, kAfter);
    });
    EXPECT_NEAR(ours.brightness, theirs.brightness, kMaxBrightnessStep) << preset.name;
    EXPECT_NEAR(ours.decibels, theirs.decibels, kMaxLevelStep) << preset.name;
}

// The tones whose source darkens a soft note by its velocity's filtering or by its velocity layers. Not yet
// among them, soft against loud as ours and the source's play them:
// - Flute, 1.00 against 0.88 on keys 65, 74 and 84: its harmonics step down alike; its breath sways it.
// - Harp 1, 0.85 against 0.96 on keys 48, 55 and 67: our filter darkens more at the source's own cutoffs.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Tones, VelocityTest, testing::Values(
    Preset{"Clarinet 1",          4, 15, 71, {55, 62, 70}},
    Preset{"Trumpet Mute",        3,  3, 59, {58, 65, 74}},
    Preset{"Alto Sax",            4, 27, 65, {55, 61, 70}},
    Preset{"Oboe 1",              4, 19, 68, {62, 70, 79}},
    Preset{"English Horn 1",      4, 23, 69, {57, 64, 72}},
    Preset{"Bassoon",             4, 26, 70, {41, 50, 60}},
    Preset{"Trombone",            3,  6, 57, {46, 53, 62}},
    Preset{"Trumpet Section2",    2,  1, 61, {58, 65, 74}},
    Preset{"French Horn Section", 2, 12, 60, {45, 53, 62}},
    Preset{"Violin Section",      0,  2, 48, {62, 72, 84}},
    Preset{"ContraBass Pizzcato", 1, 26, 32, {31, 40, 50}, true},
    Preset{"Concert Piano",       5,  0,  0, {40, 60, 80}, true},
    Preset{"Xylophone",           5,  5, 13, {74, 82, 90}, true},
    Preset{"Glocken 1",           5,  6,  9, {84, 92, 100}, true},
    Preset{"Timpani",             5, 10, 47, {40, 45, 50}, true},
    Preset{"Cello Section",       0, 15, 48, {43, 48, 53}},
    Preset{"Violins Pizzcato",    0,  5, 45, {62, 72, 84}, true},
    Preset{"Trumpet 1",           3,  1, 56, {58, 65, 74}},
    Preset{"Violin",              1,  1, 40, {62, 72, 84}}),
    [](const testing::TestParamInfo<Preset>& row) {
        std::string name = row.param.name;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });
// clang-format on

}  // namespace
}  // namespace tessavilan
