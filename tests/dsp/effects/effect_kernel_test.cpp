/*
 * Compares the effect kernels with slow double-precision models, then looks for settings that make
 * them unstable. In the model tests each case pairs raw settings with the values they should turn
 * into, written out by hand, so a wrong conversion shows up as well as wrong arithmetic. The rig
 * plays the same signal that the model gets, and the largest allowed distance is shared. The
 * parameterised tests need no model: they check that tails die away and that random settings keep
 * the level bounded.
 */
#include <gtest/gtest.h>

#include "dsp/effects/effect_curves.h"
#include "effect_models.h"
#include "effect_rig.h"

namespace tessavilan {
namespace {

// An impulse in each send and, when their responses are well under way, a block of noise. It is longer than
// the ring. Left and right carry a dry sound that the effects must add to.
Frames TestSignal() {
    Frames frames(540 * kBlockFrames, {0.25f, -0.5f, 0, 0});
    // The impulses lie one frame apart in the two sends. The longest delay tried below, 1000 ms at
    // 48000 Hz, returns the chorus impulse at frame 48006, still ahead of the noise at 50001.
    frames[5].reverbSend = frames[6].chorusSend = 1;
    const Frames noise = NoisySends(1);
    std::copy(noise.begin(), noise.end(), frames.begin() + 50001);
    return frames;
}

// Single precision against double, on signals of about 1.
constexpr double kTolerance = 1e-5;

TEST(EffectKernel, ChorusMatchesItsModel) {
    // The fourth setting becomes the offset between the two taps: 45 gives 176 * 45 / 16384 =
    // 0.48, and 90 gives exactly 1, half a sweep. In the second case the sixth setting is 0, so
    // there is no filter whatever the seventh says.
    const struct {
        int rate;
        EffectParamBlock params;
        ChorusModel model;
    } cases[] = {
        {32000, {{0, 0, 0, 0, 0, 0, 0}}, {0.05, 0, 0, 0, 1, 0, 0}},
        {44100, {{7, 64, 114, 90, 0, 0, 7}}, {0.4, 2656, 28276, 1, 1, 0, 0}},
        {48000, {{127, 127, 64, 45, 127, 1, 0}}, {11, 6352, 13696, 176 * 45 / 16384.0, 3296, 200, 0}},
        {32000, {{110, 1, 100, 89, 55, 2, 16}}, {6.1, 35, 23784, 176 * 89 / 16384.0, 240, 0, 8000}},
        {44100, {{99, 64, 27, 1, 33, 1, 12}}, {5, 2656, 5204, 176 / 16384.0, 105, 3150, 0}},
    };
    for (const auto& c : cases) {
        EffectRig rig(c.rate);
        rig.chorus->SetReverbSendLevel(100);
        rig.Start(kChorusTypeChorus, c.params, *rig.chorus);
        // The unit's sweep is already one block along when the signal begins, so the model gets
        // the same head start.
        const Frames expected = c.model.Run(TestSignal(), c.rate, 100 / 127.0, kBlockFrames);
        EXPECT_LT(Distance(rig.Play(*rig.chorus, TestSignal()), expected), kTolerance)
            << "case " << &c - cases;
    }
}

TEST(EffectKernel, DelayMatchesItsModel) {
    // The feedback setting is signed around 49: 98 and 0 give 32108 and -32108, and 48 is just
    // below zero at -652. Setting 17 for the damping means none, while 16 is 8000 Hz.
    const struct {
        int rate;
        EffectParamBlock params;
        DelayModel model;
    } cases[] = {
        {48000, {{200, 1000, 333, 17, 98, 127, 64, 32}}, {200, 1000, 333, 0, 32108, 32764, 13696, 6252}},
        {44100, {{211, 240, 999, 0, 0, 100, 0, 127}}, {211, 240, 999, 200, -32108, 23784, 0, 32764}},
        {32000, {{600, 200, 400, 16, 74, 127, 127, 1}}, {600, 200, 400, 8000, 16380, 32764, 32764, 180}},
        {32000, {{300, 200, 400, 17, 48, 127, 0, 0}}, {300, 200, 400, 0, -652, 32764, 0, 0}},
    };
    for (const auto& c : cases) {
        EffectRig rig(c.rate);
        rig.chorus->SetReverbSendLevel(37);
        rig.Start(kChorusTypeDelay, c.params, *rig.chorus);
        const Frames expected = c.model.Run(TestSignal(), c.rate, 37 / 127.0);
        EXPECT_LT(Distance(rig.Play(*rig.chorus, TestSignal()), expected), kTolerance)
            << "case " << &c - cases;
    }
}

TEST(EffectKernel, EveryCharacterOfReverbType1MatchesItsModel) {
    // The settings are character, time, damping and delay feedback. The model takes all but the
    // damping as they are, so only its frequency is listed separately.
    const struct {
        int rate;
        EffectParamBlock params;
        int filterHz;
    } cases[] = {
        {32000, {{0, 127, 17, 90}}, 0},  {44100, {{1, 64, 0, 0}}, 200},     {48000, {{2, 99, 15, 0}}, 6300},
        {32000, {{3, 0, 16, 0}}, 8000},  {44100, {{4, 110, 7, 0}}, 1000},   {48000, {{5, 127, 17, 0}}, 0},
        {48000, {{6, 127, 17, 127}}, 0}, {44100, {{7, 31, 10, 100}}, 2000}, {32000, {{7, 0, 17, 64}}, 0},
    };
    for (const auto& c : cases) {
        EffectRig rig(c.rate);
        rig.Start(kReverbType1, c.params, *rig.reverb);
        const CompactReverbModel model = {c.params[0], c.params[1], c.filterHz, c.params[3]};
        EXPECT_LT(Distance(rig.Play(*rig.reverb, TestSignal()), model.Run(TestSignal(), c.rate)), kTolerance)
            << "case " << &c - cases;
    }
}

TEST(EffectKernel, TankReverbsMatchTheirModels) {
    // The shelf gains are the setting minus 36, so 27 is -9 dB and 36 leaves the level alone. Size
    // 7 becomes 4096, the full length of the lines.
    const struct {
        int rate;
        EffectParamBlock params;
        TankReverbModel model;
    } cases[] = {
        {48000,
         {{127, 127, 7, 20, 127, 127, 19, 36, 0, 36}},
         {3296, 29870, 4096, 0, 127, 127, 4000, 0, 4000, 0}},
        {44100,
         {{70, 80, 5, 18, 90, 64, 10, 27, 5, 20}},
         {640, 19827, 3164, 10000, 90, 64, 500, -9, 12500, -16}},
        {32000, {{0, 48, 0, 0, 0, 127, 0, 0, 7, 0}}, {1, 6691, 1488, 160, 0, 127, 50, -36, 12000, -36}},
        {32000,
         {{110, 100, 3, 19, 50, 0, 3, 30, 6, 5}},
         {2240, 25657, 1930, 12500, 50, 0, 100, -6, 16000, -31}},
    };
    for (const int type : {kReverbType2, kReverbType3, kReverbType4}) {
        for (const auto& c : cases) {
            EffectRig rig(c.rate);
            rig.Start(type, c.params, *rig.reverb);
            const Frames expected = c.model.Run(TestSignal(), c.rate, type);
            EXPECT_LT(Distance(rig.Play(*rig.reverb, TestSignal()), expected), kTolerance)
                << "type " << type << ", case " << &c - cases;
        }
    }
}

// Every algorithm with its defaults, through a restart, so that the ramps move as well.
Frames PlayEveryType(SimdForm form) {
    EffectRig rig(44100, form);
    Frames all;
    const auto play = [&](CSendEffect& unit, int type) {
        // The type is set without new parameters, so the defaults are heard, and the rig is kept
        // from one type to the next.
        unit.SetType(type);
        const Frames frames = rig.Play(unit, NoisySends(250));
        all.insert(all.end(), frames.begin(), frames.end());
    };
    rig.chorus->SetReverbSendLevel(90);
    for (const int type : {kChorusTypeChorus, kChorusTypeDelay}) {
        play(*rig.chorus, type);
    }
    for (const int type : {kReverbType1, kReverbType2, kReverbType3, kReverbType4}) {
        play(*rig.reverb, type);
    }
    return all;
}

TEST(EffectKernel, BothFormsAgreeToTheBit) {
    if ((GetCpuSimdFlags() & kCpuHas3DNow) == 0) {
        GTEST_SKIP() << "needs 3DNow!";
    }
    EXPECT_EQ(Distance(PlayEveryType(SimdForm::Sse), PlayEveryType(SimdForm::ThreeDNow)), 0);
}

TEST(EffectCurves, LevelsFollowTheirExponential) {
    for (int level = 0; level <= 127; ++level) {
        // The curve is 2^(level / 127) - 1. For 64 it gives 13699.6 and the tables above use
        // 13696, and for 127 they use 32764 rather than 32768, hence the tolerance of 6.
        EXPECT_NEAR(EffectLevelGain(level) * 32768, 32768 * (std::exp2(level / 127.0) - 1), 6) << level;
    }
}

// Plays the settings at both ends of every field's range, with the feedback fields at their strongest.
class EffectExtremes : public testing::TestWithParam<int> {
protected:
    // The ring-out after noise on a strong offset, and how the same length sounds some seconds later.
    void ExpectDecay(EffectRig& rig, CSendEffect& unit, const EffectParamBlock& params) {
        // The constant 1 on top of the noise drives the loops at 0 Hz, where a feedback gain above
        // one would pile up.
        Frames input = NoisySends(20);
        for (MixFrame& frame : input) {
            frame.reverbSend += 1;
            frame.chorusSend += 1;
        }
        // The added frames are silent, so this first stretch holds the sound and its ring-out. The
        // second stretch has no input at all and may not be louder.
        input.resize(400 * kBlockFrames);
        const double early = Peak(rig.Play(unit, input));
        const double late = Peak(rig.Play(unit, Frames(400 * kBlockFrames)));
        SCOPED_TRACE(testing::PrintToString(params.fields) + ", type " + std::to_string(unit.GetType()));
        EXPECT_LT(early, 2 * 20 * kBlockFrames) << "more than the sum of the input";
        EXPECT_LE(late, early);
    }

    template <class Unit>
    void TryCorners(EffectRig& rig, Unit& unit, int type, EffectParamBlock low, EffectParamBlock high) {
        // Fields that are equal in low and high stay fixed. The others are tried in all
        // combinations, one bit of corner for each: three varied fields make 8 runs, and corner 5
        // takes the first and third from high.
        std::vector<size_t> varied;
        for (size_t field = 0; field < low.fields.size(); ++field) {
            if (low[field] != high[field]) {
                varied.push_back(field);
            }
        }
        for (unsigned corner = 0; corner < 1u << varied.size(); ++corner) {
            EffectParamBlock params = low;
            for (size_t bit = 0; bit < varied.size(); ++bit) {
                params[varied[bit]] = (corner >> bit & 1 ? high : low)[varied[bit]];
            }
            rig.Start(type, params, unit);
            // If the unit had limited a setting, the corner would not really have been tried.
            ASSERT_EQ(unit.GetParameters(), params);
            ExpectDecay(rig, unit, params);
        }
    }
};

TEST_P(EffectExtremes, EveryTailDiesAway) {
    EffectRig rig(GetParam());
    TryCorners(rig, *rig.chorus, 1, {{0, 0, 127, 90, 0, 0, 0}}, {{127, 127, 127, 90, 127, 0, 0}});
    TryCorners(rig, *rig.chorus, 1, {{127, 0, 127, 90, 0, 1, 0}}, {{127, 127, 127, 90, 127, 2, 16}});
    // Feedback settings 0 and 98 are the strongest in either direction, so both signs are tried,
    // with and without damping.
    TryCorners(rig, *rig.chorus, 2, {{200, 200, 1000, 0, 0, 127, 127, 127}},
               {{200, 200, 1000, 17, 98, 127, 127, 127}});
    for (int16_t character = 0; character < 8; ++character) {
        TryCorners(rig, *rig.reverb, 1, {{character, 127, 0, 127}}, {{character, 127, 17, 127}});
    }
    TryCorners(rig, *rig.reverb, 1, {{6, 0, 0, 127}}, {{6, 0, 17, 127}});
    for (const int type : {2, 3, 4}) {
        TryCorners(rig, *rig.reverb, type, {{0, 127, 0, 20, 127, 0, 0, 36, 6, 0}},
                   {{0, 127, 7, 20, 127, 127, 0, 36, 6, 36}});
        TryCorners(rig, *rig.reverb, type, {{127, 127, 0, 0, 0, 127, 0, 0, 7, 36}},
                   {{127, 127, 0, 0, 0, 127, 19, 0, 7, 36}});
    }
}

// Anything at all in any field, from one block to the next, while noise plays.
TEST_P(EffectExtremes, WildSettingsKeepTheSoundFinite) {
    EffectRig rig(GetParam());
    std::mt19937 random(7);
    const auto wild = [&] {
        // A small limit often gives a setting that is valid for some field. The largest covers all
        // 16 bits, so values from 32768 up turn negative in the cast.
        const int limits[] = {8, 40, 128, 1100, 65536};
        return static_cast<int16_t>(random() % limits[random() % std::size(limits)]);
    };
    double peak = 0;
    for (int block = 0; block < 3000; ++block) {
        EffectParamBlock params;
        std::generate(params.fields.begin(), params.fields.end(), wild);
        if (block % 100 == 0) {
            // The types run from 0 to 3 here and from 0 to 5 for the reverb, which includes
            // numbers that the other tests do not use.
            rig.chorus->SetType(block / 100 % 4);
            rig.reverb->SetType(block / 100 % 6);
        }
        rig.chorus->SetLevel(wild());
        rig.chorus->SetReverbSendLevel(wild());
        rig.reverb->SetLevel(wild());
        rig.chorus->SetParameters(params, random(), false);
        // Bit 0 of the random mask gets through only in one block out of 50.
        rig.reverb->SetParameters(params, random() & (block % 50 == 0 ? ~0u : ~1u), true, false);
        // The chorus plays first and its output is the reverb's input, so whatever it adds to the
        // reverb send is heard there too.
        peak = std::max(peak, Peak(rig.Play(*rig.reverb, rig.Play(*rig.chorus, NoisySends(1, block)))));
    }
    EXPECT_GT(peak, 1);
    EXPECT_LT(peak, 100);
}

INSTANTIATE_TEST_SUITE_P(Rates, EffectExtremes, testing::Values(32000, 44100, 48000));

// Rounded the wrong way, a low-pass has a gain just above 1 at 0 Hz, and the flanger's feedback runs away.
TEST(EffectCurves, NoShelfInQ15HasAGainAboveOne) {
    for (const int rate : kInternalRates) {
        for (const int frequency : kThirdOctaves) {
            // The gain is (b0 + b1) / (1 - a1) at 0 Hz and (b0 - b1) / (1 + a1) at half the rate.
            // The checks multiply out the divisor.
            const FirstOrder low = ShelfQ15(frequency, rate, 1, 0), high = ShelfQ15(frequency, rate, 0, 1);
            EXPECT_LE(low.b0 + low.b1, 1 - low.a1) << frequency << " at " << rate;
            EXPECT_LE(high.b0 - high.b1, 1 + high.a1) << frequency << " at " << rate;
        }
    }
}

}  // namespace
}  // namespace tessavilan
