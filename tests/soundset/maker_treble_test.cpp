// The sound set maker's treble lift, against what the voices play of a wave at its own rate.

#include <gmock/gmock.h>

#include <cmath>
#include <random>

#include "soundset/treble_lift.h"

namespace tessavilan {
namespace {

// Each sample with its neighbours, by the weights of the first row of the voices' interpolation.
Samples PlayAtOwnRate(const Samples& wave) {
    Samples played(wave.size());
    for (size_t i = 1; i + 1 < wave.size(); ++i) {
        played[i] = 0.173589f * wave[i - 1] + 0.653096f * wave[i] + 0.173345f * wave[i + 1];
    }
    return played;
}

double DecibelsOfError(const Samples& heard, const Samples& meant) {
    double signal = 0, error = 0;
    for (size_t i = 1; i + 1 < meant.size(); ++i) {
        signal += meant[i] * meant[i];
        error += (heard[i] - meant[i]) * (heard[i] - meant[i]);
    }
    return 10 * std::log10(error / signal);
}

double ToSeconds(size_t samples) {
    return static_cast<double>(samples) / kRecordingRate;
}

// White noise is as bright as a recording gets.
Samples Noise(size_t length, double decaySeconds) {
    std::mt19937 chance(5);
    std::normal_distribution<float> noise(0, 0.1f);
    Samples samples(length);
    for (size_t i = 0; i < length; ++i) {
        samples[i] = noise(chance) * static_cast<float>(std::exp(-ToSeconds(i) / decaySeconds));
    }
    return samples;
}

TEST(MakerTreble, TheVoicesPlayALiftedWaveAsItWasRecorded) {
    constexpr double kLargestError = -60;  // dB
    const struct {
        const char* what;
        Recording recording;
    } cases[] = {
        {"a stroke", {{Noise(ToSamples(0.5), 0.05)}, 0}},
        {"a loop, whose seam the lift must not break", {{Noise(ToSamples(0.2), INFINITY)}, ToSamples(0.1)}},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.what);
        Recording lifted = tried.recording;
        LiftTreble(lifted);
        const size_t heard = tried.recording.GetLength() + 3 * tried.recording.loopLength;
        const Samples meant = Unroll(tried.recording, heard).channels.front();
        EXPECT_LT(DecibelsOfError(PlayAtOwnRate(Unroll(lifted, heard).channels.front()), meant),
                  kLargestError);
        // Unlifted, the top octave is missing.
        EXPECT_GT(DecibelsOfError(PlayAtOwnRate(meant), meant), -10);
    }
}

TEST(MakerTreble, NoShareOfTheLiftLeavesTheRecordingAsItIs) {
    const Recording recording{{Noise(ToSamples(0.2), 0.05)}, 0};
    Recording unlifted = recording;
    LiftTreble(unlifted, 0);
    EXPECT_EQ(unlifted.channels, recording.channels);
}

}  // namespace
}  // namespace tessavilan
