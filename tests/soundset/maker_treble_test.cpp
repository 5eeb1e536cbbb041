// The sound set maker's treble lift, against what the voices play of a wave at its own rate.

#include <gmock/gmock.h>

#include <cmath>
#include <random>

#include "formats/wave_decoder.h"
#include "soundset/treble_lift.h"
#include "soundset/wave_library.h"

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

// What the voices read back from wave memory.
Samples Decode(const EncodedWave& wave, size_t count) {
    CWaveGroupWriter memory;
    const uint16_t index = memory.AddWave(wave, {}).value();
    return DecodeWave(memory.GetMemory(), memory.GetRecords()[index], count);
}

// A drum takes the whole lift where its deltas carry it cleanly, and as much as they carry where they do not.
TEST(MakerTreble, ADrumGetsAsMuchTrebleBackAsItsWavesCarry40DbClean) {
    Samples thud(ToSamples(0.5));
    for (size_t i = 0; i < thud.size(); ++i) {
        thud[i] =
            static_cast<float>(0.3 * std::exp(-ToSeconds(i) / 0.1) * std::sin(0.02 * static_cast<double>(i)));
    }
    // Noise with a little less of the top octave, as a shaker's: it can take some of the lift, but not all.
    Samples hiss = Noise(ToSamples(0.5), 0.1);
    for (size_t i = hiss.size(); i-- > 1;) {
        hiss[i] += 0.2f * hiss[i - 1];
    }
    const struct {
        const char* what;
        Samples samples;
        bool drum;
        bool wholeLift;
    } cases[] = {
        {"a dark drum", thud, true, true},
        {"a hiss", hiss, true, false},
        {"a tone", thud, false, false},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.what);
        const Recording note{{tried.samples}, 0};
        const std::optional<EncodedNote> encoded = EncodeNote(note, tried.drum);
        ASSERT_TRUE(encoded);
        ASSERT_EQ(encoded->channels.size(), 1u);
        EXPECT_EQ(encoded->lift == 1, tried.wholeLift) << encoded->lift;
        EXPECT_EQ(encoded->lift > 0, tried.drum) << encoded->lift;

        Recording lifted = note;
        LiftTreble(lifted, encoded->lift);
        const Samples& meant = lifted.channels.front();
        EXPECT_LT(DecibelsOfError(Decode(encoded->channels.front(), meant.size()), meant), -40);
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
