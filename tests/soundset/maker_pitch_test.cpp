// The sound set maker's measures of pitch, on notes whose pitch is known: a section whose players are spread,
// a drum whose principal tone is below what the window resolves, and a roll whose strokes comb its spectrum.

#include <gmock/gmock.h>

#include <algorithm>
#include <numbers>
#include <random>

#include "soundset/pitch.h"

namespace tessavilan {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

double KeyToHertz(double key) {
    return 440 * std::exp2((key - 69) / 12);
}

// A bowed player: harmonics that fall off as 1/n, with a phase of their own.
void AddPlayer(Samples& samples, double hertz, double gain, uint32_t seed) {
    std::mt19937 chance(seed);
    for (int harmonic = 1; harmonic * hertz < 6000; ++harmonic) {
        const double phase = kTurn * chance() / std::mt19937::max();
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] += static_cast<float>(gain / harmonic *
                                             std::sin(kTurn * harmonic * hertz * i / kRecordingRate + phase));
        }
    }
}

TEST(MakerPitch, ASectionIsHeardAtTheMiddleOfItsPlayers) {
    struct Case {
        std::vector<double> players;  // cents from the key
        double heard;
    };
    const Case cases[] = {
        {{45}, 45},             // one player, near the edge of the half semitone first searched
        {{-14, -4, 6, 16}, 1},  // evenly loud players about a middle
        {{-40, 25}, -7.5},      // two far apart, each beyond the other's partials
    };
    constexpr double kKey = 45;
    for (const Case& tried : cases) {
        SCOPED_TRACE(tried.heard);
        Recording note{{Samples(ToSamples(3.5))}, 0, kKey};
        for (size_t player = 0; player < tried.players.size(); ++player) {
            AddPlayer(note.channels[0], KeyToHertz(kKey + tried.players[player] / 100), 0.1, player);
        }
        EXPECT_NEAR(MeasureSpread(note, {1, 24}, 0.3, 3.4), kKey + tried.heard / 100, 0.02);
    }
}

// The principal tone of a low drum: a partial that rings and dies away, with a fainter one above it.
Samples StrikeDrum(double hertz, size_t length) {
    Samples samples(length);
    for (size_t i = 0; i < length; ++i) {
        const double time = static_cast<double>(i) / kRecordingRate;
        samples[i] =
            static_cast<float>(std::exp(-time / 0.4) * (0.5 * std::sin(kTurn * hertz * time) +
                                                        0.2 * std::sin(kTurn * 1.51 * hertz * time)));
    }
    return samples;
}

TEST(MakerPitch, ADrumIsTunedByItsOnePartialHoweverLowItIs) {
    constexpr double kKey = 36;  // 65 Hz: a window of 1.45 s resolves its partial to ±37 cents only
    Recording drum{{StrikeDrum(KeyToHertz(kKey + 0.2), ToSamples(2))}, 0, kKey};
    EXPECT_NEAR(MeasureSpread(drum, {1, 1}, 0.05, 1.5), kKey + 0.2, 0.03);
}

TEST(MakerPitch, ARollIsHeardAtItsStrokesPitchThroughTheCombOfTheirRepeats) {
    constexpr double kKey = 47, kStrokesPerSecond = 13;
    const Samples stroke = StrikeDrum(KeyToHertz(kKey - 0.25), ToSamples(1));
    Recording roll{{Samples(ToSamples(4))}, 0, kKey};
    std::mt19937 chance(7);
    for (double beat = 0; beat < 3.9 * kStrokesPerSecond; ++beat) {
        const double jitter = 0.24 * chance() / std::mt19937::max() - 0.12;
        MixInto(
            roll.channels[0], stroke, 0.85 + 0.15 * chance() / std::mt19937::max(),
            ToSamples(std::max(beat + jitter, 0.0) / kStrokesPerSecond));  // the first stroke is not early
    }
    EXPECT_NEAR(MeasureRoll(roll, {1, 1}), kKey - 0.25, 0.05);
}

}  // namespace
}  // namespace tessavilan
