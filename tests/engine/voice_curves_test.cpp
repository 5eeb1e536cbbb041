/*
 * Pins down the plain functions that turn tone and part parameters into gains, times and pitches.
 * They are called directly, without an engine. Most tests compare single points with worked
 * values; others sweep a range for direction, finite results or spread.
 */
#include "engine/voice_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace tessavilan {
namespace {

TEST(VoiceCurves, PartVelocityCurvesBendTheMiddleAndKeepTheEnds) {
    const int at64[] = {44, 52, 64, 76, 84};
    for (int curve = -2; curve <= 2; ++curve) {
        EXPECT_EQ(ApplyVelocityCurve(64, curve), at64[curve + 2]) << curve;
        EXPECT_GE(ApplyVelocityCurve(1, curve), 1) << curve;
        EXPECT_EQ(ApplyVelocityCurve(127, curve), 127) << curve;
    }
}

// A positive part value moves the tone's value that many 63rds of the way to the limit on its own
// side: 21 and 21 give 21 + 42 / 3 = 35. A negative one moves it towards zero: -42 and -21 give
// -42 + 42 / 3 = -28.
TEST(VoiceCurves, APartsSensitivityMovesATonesTowardsTheLimitOrZero) {
    const struct {
        int tone, part, expected;
    } cases[] = {{32, 0, 32},    {32, 63, 63},    {32, -63, 0}, {21, 21, 35},
                 {-21, 21, -35}, {-42, -21, -28}, {0, 9, 9}};
    for (const auto& c : cases) {
        EXPECT_EQ(ApplyPartSensitivity(c.tone, c.part), c.expected) << c.tone << " " << c.part;
    }
}

TEST(VoiceCurves, EveryVelocityCurveFollowsTheSignOfItsSensitivity) {
    for (int curve = 1; curve <= 7; ++curve) {
        for (int velocity = 1; velocity <= 127; ++velocity) {
            EXPECT_GE(SensitivityToGain(velocity, 32, curve), SensitivityToGain(velocity - 1, 32, curve));
            EXPECT_LE(SensitivityToGain(velocity, -32, curve), SensitivityToGain(velocity - 1, -32, curve));
            EXPECT_EQ(SensitivityToGain(velocity, 0, curve), 1.0f);
        }
        EXPECT_EQ(SensitivityToGain(127, 63, curve), 1.0f);
        EXPECT_NEAR(SensitivityToGain(0, 16, curve), 0.5, 0.01);
        EXPECT_NEAR(GetKeyCurveDepth(0, 63, curve), -14400, 0.1);
    }
    // Curves are numbered 1 to 7, and a number outside them has no effect.
    EXPECT_EQ(SensitivityToGain(10, 63, 0), 1.0f);
    EXPECT_EQ(GetKeyCurveDepth(10, 63, 8), 0.0f);
    EXPECT_NEAR(SensitivityToFixed(96, 63), 32768 * (2 * 96.0 / 127 - 1), 256);
}

TEST(VoiceCurves, EnvelopeTimesFollowVelocityAndKey) {
    EXPECT_FLOAT_EQ(GetEnvTime(64, 64, 63, 1.0f), 1.677f);
    // The velocity's share of 0.160 is taken off before the key's ratio is applied. A result below
    // zero becomes 0, as the next line shows.
    EXPECT_FLOAT_EQ(GetEnvTime(64, 96, 32, 2.0f), 2 * (1.677f - 0.160f));
    EXPECT_EQ(GetEnvTime(10, 127, 63, 1.0f), 0.0f);
    EXPECT_EQ(GetEnvTime(0, 1, 63, 1.0f), 0.0f);

    EXPECT_NEAR(KeyFollowRatio(84, 50), 0.5, 1e-4);
    EXPECT_NEAR(KeyFollowRatio(36, 50), 2.0, 1e-4);
    // Whole octaves follow a power of two, but between them the ratio runs straight: key 66 lies
    // halfway between 1 at key 60 and the square root of 2 at key 72.
    EXPECT_NEAR(KeyFollowRatio(66, -50), (1 + std::sqrt(2.0)) / 2, 1e-4);
    EXPECT_FLOAT_EQ(GetScaledTime(127, 0, 99), 65.535f);
    EXPECT_FLOAT_EQ(GetScaledTime(1, 127, 99), 0.001f);
}

// Values below 128 are fixed times. From 128 they are note lengths that depend on the tempo: 133
// is three quarters of a beat, or 0.375 seconds at 120. Past the last length, 149, the result is
// 0.
TEST(VoiceCurves, DelaysAndNoteLengthsLastAsLongAsTheySay) {
    const struct {
        int value, tempo;
        float seconds;
    } cases[] = {
        {100, 120, 1.0f},      {120, 120, 3.0f},   {125, 120, 4.0f},
        {127, 120, 5.0f},      {128, 120, 0.125f},  // a sixteenth
        {132, 60, 1.0f},                            // a quarter
        {133, 120, 0.375f},                         // a dotted eighth
        {134, 120, 1.0f / 3},                       // a quarter triplet
        {138, 80, 3.0f},                            // a whole note
        {149, 120, 32.0f / 3}, {150, 120, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(GetLfoDelay(c.value, c.tempo), c.seconds) << c.value;
        if (c.value >= 128) {
            EXPECT_FLOAT_EQ(GetLfoRate(c.value, c.tempo), c.seconds) << c.value;
        }
    }
}

TEST(VoiceCurves, AnyRecordingRateIsCorrected) {
    EXPECT_EQ(SampleRateCents(48000, 48000), 0.0f);
    EXPECT_FLOAT_EQ(SampleRateCents(44100, 22050), -1200.0f);
    EXPECT_NEAR(SampleRateCents(32000, 48000), 701.955, 0.001);
}

TEST(VoiceCurves, NoByteOfAToneGivesANumberThatIsNotFinite) {
    // Goes beyond both ends of a byte and through zero, while some of the calls also pass a tempo
    // of 0.
    for (int value = -300; value <= 300; ++value) {
        const float results[] = {GetEnvTime(value, 127, value, KeyFollowRatio(value, value * 10)),
                                 GetScaledTime(value, 128, value),
                                 GetLfoRate(value, 0),
                                 GetLfoDelay(value, 0),
                                 GetDetuneDepth(value, 700, 0),
                                 GetTable2D(value, value),
                                 SensitivityToGain(value, value, value),
                                 SampleRateCents(44100, value),
                                 CNoise().RandomDepth(value)};
        for (const float result : results) {
            ASSERT_TRUE(std::isfinite(result)) << value;
        }
    }
}

TEST(VoiceCurves, NoiseSpreadsRandomPitchesOverTheirWholeDepth) {
    EXPECT_EQ(NoiseStep(0x8000), 0b1110100);  // worked by hand: the bits fed back are 1, 1, 1, 0, 1, 0, 0

    CNoise noise;
    std::set<int> cents;
    for (int draw = 0; draw < 5000; ++draw) {
        // Rounds to the nearest cent, as cutting off the fraction would merge the values on either
        // side of zero.
        cents.insert(static_cast<int>(std::lround(noise.RandomDepth(14))));
    }
    // From -50 to 50 there are 101 whole cents. With -50 the lowest of 101 different values, the
    // highest is at least 50.
    EXPECT_EQ(cents.size(), 101u);
    EXPECT_EQ(*cents.begin(), -50);
}

}  // namespace
}  // namespace tessavilan
