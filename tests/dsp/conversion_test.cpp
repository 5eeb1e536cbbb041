/*
 * Checks how settings become numbers for the slots: pitch, cutoff and pan, and also the
 * interpolation table and the SIMD flags. Some cases compare exact integers at limits and table
 * entries, others follow a formula within a tolerance. The pitch and pan conversions are static,
 * but filter words come from a slot that first needs a sample rate, because its cutoff table
 * differs from rate to rate.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dsp/dsp_slot.h"
#include "dsp/interpolation_table.h"
#include "dsp/simd/cpu_features.h"

namespace tessavilan {
namespace {

TEST(SlotConversions, CentsBecomeAStep) {
    // The second argument caps the ratio: 1013 / 128 * 32768 = 259328, where 9600 cents, infinity
    // and NaN all end. Downward the step stops at 128, which is 8 octaves below 32768.
    const std::pair<float, uint32_t> cases[] = {{0, 32768},     {1200, 65536}, {-1200, 16384},
                                                {9600, 259328}, {-1e9f, 128},  {INFINITY, 259328},
                                                {NAN, 259328}};
    for (const auto& [cents, step] : cases) {
        EXPECT_EQ(CDspSlot::CentsToStep(cents, 1013.0f / 128), step) << cents;
    }

    // Rounding to a tenth of a cent is toward zero below 0, so it may miss by one and a half of them.
    for (float cents = -9600; cents <= 9600; cents += 0.37f) {
        const double exact = 32768 * std::exp2(cents / 1200.0);
        // A cent is a relative change of about 1 / 1731, and the extra 1 covers the integer step.
        // The cap of 1000 is never reached, as 9600 cents is a ratio of 256.
        ASSERT_NEAR(CDspSlot::CentsToStep(cents, 1000), exact, 1 + exact * 0.16 / 1731) << cents;
    }
}

TEST(SlotConversions, CutoffTablesBeginAsListedAndRiseWithTheKey) {
    const std::pair<int, std::vector<uint32_t>> cases[] = {
        {32000, {31, 37, 43}}, {44100, {23, 26, 31, 36, 41, 48}}, {48000, {21, 24, 28}}};
    CDspSlot slot;
    for (const auto& [rate, entries] : cases) {
        ASSERT_TRUE(slot.SetSampleRate(rate));
        // A refused rate must leave the table of the accepted one in place, which the entries read
        // below confirm.
        EXPECT_FALSE(slot.SetSampleRate(96000));
        EXPECT_EQ(slot.CalcFilterCoefA(0, -5000, 0, 1) & 0xFFFF, entries[0]);
        for (int step = 0; step < std::ssize(entries); ++step) {
            EXPECT_EQ(slot.CalcFilterCoefA(0, 256 * step, 0, 1) & 0xFFFF, entries[step]) << rate;
        }
    }
    EXPECT_EQ(slot.CalcFilterCoefA(100, 0, 0, 1), slot.CalcFilterCoefA(0, 11000, 1, 1));
}

TEST(SlotConversions, FilterWordsFollowTheThreeDesigns) {
    CDspSlot slot;
    slot.SetSampleRate(44100);
    const auto word = [](uint32_t damping, uint32_t frequency) { return damping << 16 | frequency; };

    EXPECT_EQ(slot.CalcFilterCoefA(0, 0, 0, 0), word(38033 - 23 / 4, 23));
    EXPECT_EQ(slot.CalcFilterCoefA(127, 9000, 0, 0), word(32768, 32768));
    EXPECT_EQ(slot.CalcFilterCoefA(127, 9000, 0, 64), word(4029, 44369));
    EXPECT_EQ(slot.CalcFilterCoefA(127, 9000, 0, 200), word(0, 46340));

    EXPECT_EQ(slot.CalcFilterCoefB(0, 512, -256), word(38037 - 26 / 4, 26));
    // A positive third argument moves the frequency toward 32768, at 2400 by a quarter of the way:
    // 23 + 8186 = 8209. At 7200 it is three quarters, and 20000 stops at the end.
    EXPECT_EQ(slot.CalcFilterCoefB(0, 0, 2400), word(38037 - 8209 / 4 + 8192, 23 + 32745 / 4));
    EXPECT_EQ(slot.CalcFilterCoefB(0, 0, 7200), word(65536 - 24581, 23 + 32745 * 3 / 4));
    EXPECT_EQ(slot.CalcFilterCoefB(0, 0, 20000), word(32768, 32768));

    EXPECT_EQ(slot.CalcFilterCoefC(0, 0, 0), word(65535, 23));
    EXPECT_EQ(slot.CalcFilterCoefC(127, 0, 9000), word(32768, 32768));
    const uint32_t middle = slot.CalcFilterCoefC(0, 12000, 0);
    // Damping is 2^30 / frequency held to 16 bits. For 23 the quotient is 46684427, hence the
    // 65535 above.
    EXPECT_EQ(middle >> 16, (1u << 30) / (middle & 0xFFFF));
}

TEST(SlotConversions, EveryFilterSettingHasItsPolesInsideTheUnitCircle) {
    CDspSlot slot;
    double worst = 0;
    const auto check = [&](uint32_t word) {
        const double frequency = std::min<uint32_t>(word & 0xFFFF, 32767) / 32768.0;
        const double damping = (word >> 17) / 16384.0;
        // Both halves count 32768 as 1, so the word (32768, 32768) gives just under 3. A frequency
        // of 0 is entered as 4 and fails the test.
        worst = std::max(worst, frequency > 0 ? frequency * (frequency + 2 * damping) : 4);
    };
    for (const int rate : kInternalRates) {
        slot.SetSampleRate(rate);
        for (int cutoff = -256; cutoff < 17000; cutoff += 61) {
            check(slot.CalcFilterCoefC(0, cutoff, 0));
            for (int amount = 0; amount < 128; ++amount) {
                check(slot.CalcFilterCoefA(0, cutoff, 0, amount));
                check(slot.CalcFilterCoefB(0, cutoff, 80 * amount));
            }
        }
    }
    EXPECT_LT(worst, 4);
}

TEST(SlotConversions, PanPlacesASingleWaveAndSpreadsAPair) {
    using enum CDspSlot::PanRole;
    const float centre = 0.700775f;
    // At pan 0 a pair lies fully left and right, and panning brings one wave across to the other:
    // at -32768 B has gone all the way left. In the last case, step 27 of 63 leaves the left side
    // 36 / 63 of its centre gain.
    const struct {
        int pan;
        CDspSlot::PanRole role;
        float left, right;
    } cases[] = {
        {0, Single, centre, centre},
        {-32768, Single, 1, 0},
        {32767, Single, 0, 1},
        {0, PairA, 1, 0},
        {0, PairB, 0, 1},
        {-20000, PairA, 1, 0},
        {20000, PairB, 0, 1},
        {16384, PairA, centre, centre},
        {-32768, PairB, 1, 0},
        {27 * 512, Single, centre * 36 / 63, 1},
    };
    for (const auto& test : cases) {
        const auto gains = CDspSlot::PanGains(test.pan, 0.5f, test.role);
        EXPECT_NEAR(gains.left, test.left / 2, 1e-6) << test.pan;
        EXPECT_NEAR(gains.right, test.right / 2, 1e-6) << test.pan;
    }
}

TEST(InterpolationTable, RowsSumToOneAndMoveEvenlyAlong) {
    for (int phase = 0; phase < 128; ++phase) {
        const float* weights = &kInterpolationTable[4 * phase];
        EXPECT_NEAR(weights[0] + weights[1] + weights[2] + weights[3], 1, 3.1e-5) << phase;
        // With the four samples at -1, 0, 1 and 2, this is the centre of the weights, so a
        // straight line is read at the right place: row 64 must give 0.5.
        EXPECT_NEAR(weights[2] + 2 * weights[3] - weights[0], phase / 128.0, 1e-3) << phase;
    }
    EXPECT_EQ(kInterpolationTable[4 * 0 + 0], 0.173589f);
    EXPECT_EQ(kInterpolationTable[4 * 64 + 2], 0.475600f);
    EXPECT_EQ(kInterpolationTable[4 * 127 + 3], 0.169439f);
}

TEST(CpuFeatures, ThreeDNowWinsUnlessSseIsPreferred) {
    constexpr uint32_t kSse = 1u << 25, kBasic3DNow = 1u << 31, kExtended3DNow = 3u << 30;
    EXPECT_EQ(MakeCpuSimdFlags(kSse, 0, false), 2);
    EXPECT_EQ(MakeCpuSimdFlags(kSse, kExtended3DNow, false), 4);
    // The 4 reports 3DNow! and the 2 asks for SSE, so both can be set. The basic 3DNow! bit alone
    // yields nothing, as the last case shows.
    EXPECT_EQ(MakeCpuSimdFlags(kSse, kExtended3DNow, true), 6);
    EXPECT_EQ(MakeCpuSimdFlags(0, kExtended3DNow, true), 4);
    EXPECT_EQ(MakeCpuSimdFlags(~kSse, kBasic3DNow, true), 0);
}

}  // namespace
}  // namespace tessavilan
