/*
 * Checks the equaliser of the parts against filter formulas worked out here in double precision.
 * The rig puts frames in a part's buffer, marks the part as sounded, runs the equaliser and reads
 * bus 0. An impulse played that way gives a response whose gain at any frequency can be summed and
 * compared with the design. Other tests cover mixing and metering, how long filter histories last,
 * settings out of range, and stability under sudden changes.
 */
#include "dsp/effects/part_eq.h"

#include <gtest/gtest.h>

#include <complex>
#include <numbers>

#include "effect_rig.h"

namespace tessavilan {
namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;

// Gains in dB.
struct Bands {
    // Gains run from -15 to 15, midFreq from 0 to 16 and midQ from 0 to 4; beyond these the
    // equaliser ignores a setting.
    int low, mid, high, midFreq, midQ;
};

// The magnitude that the three analogue designs give, in dB.
double DesignedGain(const Bands& bands, double frequency, int rate) {
    const auto amplitude = [](int decibels) { return std::pow(10, decibels / 20.0); };
    // One frame of delay as a point on the unit circle, at the frequency asked for.
    const Complex delay = std::polar(1.0, -2 * kPi * frequency / rate);
    // The bilinear transform, which turns the analogue formulas below into those of a digital
    // filter. It divides by zero at half the rate, so the frequencies asked for stay below that.
    const Complex s = (1.0 - delay) / (1.0 + delay);

    // The tangent bends the corner in the same way as the transform does, so that it still falls
    // on 200 Hz.
    double v = amplitude(bands.low), w = std::tan(kPi * 200 / rate);
    // At s = 0 both branches give v, and far above the corner both give 1. A cut is the exact
    // inverse of the boost by the same number of dB, which is why there are two formulas.
    const Complex low = bands.low >= 0 ? (s + w) / (s + w / v) : (s + v * w) / (s + w);
    v = amplitude(bands.high), w = std::tan(kPi * 2000 / rate);
    // The mirror image: 1 at s = 0 and v far above 2000 Hz, again with the cut as the inverse of
    // the boost.
    const Complex high = bands.high >= 0 ? v * (s + w) / (s + v * w) : (v * s + w) / (s + w);

    const double centres[] = {200,  250,  315,  400,  500,  630,  800,  1000, 1250,
                              1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000};
    const double w0 = 2 * kPi * centres[bands.midFreq] / rate;
    // The Q is 0.5 * 2^midQ, so steps 0 to 4 mean 0.5, 1, 2, 4 and 8.
    const double alpha = std::sin(w0) * std::tan(w0 / 2) / (w0 * 0.5 * std::exp2(bands.midQ));
    // Exactly 1 at the centre, where the rest of the denominator cancels, and 0 at 0 Hz.
    const Complex bandPass =
        alpha * (1.0 - delay * delay) / (1 + alpha - 2 * std::cos(w0) * delay + (1 - alpha) * delay * delay);
    v = amplitude(bands.mid);
    // With the band pass at 1 this gives v for a boost, 1 + (v - 1), and for a cut, 1 / (1 / v).
    // Far from the centre it gives 1.
    const Complex mid = bands.mid >= 0 ? 1.0 + (v - 1) * bandPass : 1.0 / (1.0 + (1 / v - 1) * bandPass);
    return 20 * std::log10(std::abs(low * high * mid));
}

double MeasuredGain(const Frames& response, double frequency, int rate) {
    const Complex step = std::polar(1.0, -2 * kPi * frequency / rate);
    Complex sum = 0;
    // Sums frame n times step^n by Horner's rule. It runs from the last frame to the first, so
    // that frame 0 ends up with power 0.
    for (auto frame = response.rbegin(); frame != response.rend(); ++frame) {
        sum = sum * step + static_cast<double>(frame->left);
    }
    return 20 * std::log10(std::abs(sum));
}

struct EqRig : StageRig {
    // Init takes the address of this array, so a flag changed later counts at the next Process.
    bool sounded[kMixPartCount] = {};
    CPartEq eq;

    explicit EqRig(int rate = 48000, SimdForm form = SelectSimdForm(GetCpuSimdFlags()))
        : StageRig(rate, form) {
        EXPECT_TRUE(eq.Init(rate, sounded, stage, meters));
    }

    void Set(int part, const Bands& bands) {
        eq.SetSwitch(part, true);
        // The equaliser counts gains from 0 to 30 with 15 as flat, so -15 dB becomes 0 and +15 dB
        // becomes 30.
        eq.SetLowGain(part, bands.low + 15);
        eq.SetHighGain(part, bands.high + 15);
        eq.SetMidGain(part, bands.mid + 15);
        eq.SetMidFreq(part, bands.midFreq);
        eq.SetMidQ(part, bands.midQ);
    }

    // One part alone, into bus 0.
    Frames Play(int part, Frames frames) {
        sounded[part] = true;
        for (auto block = frames.begin(); block != frames.end(); block += kBlockFrames) {
            std::copy_n(block, kBlockFrames, stage.GetPartBuffer(part).begin());
            // The equaliser adds to the bus, so without this the previous block would be heard
            // again.
            Fill(stage.GetBus(0), {});
            eq.Process();
            std::copy_n(stage.GetBus(0).begin(), kBlockFrames, block);
        }
        // Otherwise the old buffer would be mixed in once more when another part is played or
        // Process is called directly.
        sounded[part] = false;
        return frames;
    }

    static void Fill(MixBlock block, const MixFrame& frame) { std::fill(block.begin(), block.end(), frame); }
};

// Each lane at a scale of its own, which binary arithmetic keeps exactly.
Frames Impulse(int blocks) {
    Frames frames(blocks * kBlockFrames);
    frames[0] = {1, -2, 4, -8};
    return frames;
}

// Its centre is 315 Hz and its Q is 4.
constexpr Bands kStrong = {12, -9, 6, 2, 3};

TEST(PartEqKernel, ResponseIsThatOfTheDesignsInEveryLane) {
    const Bands cases[] = {
        {0, 0, 0, 3, 2},   {15, 0, 0, 3, 2},   {-15, 0, 0, 3, 2}, {0, 0, 15, 3, 2},   {0, 0, -15, 3, 2},
        {0, 15, 0, 0, 4},  {0, -15, 0, 0, 4},  {0, 15, 0, 16, 0}, {0, -15, 0, 16, 0}, {0, 15, 0, 16, 4},
        {0, -15, 0, 0, 0}, {7, -4, -11, 7, 1}, {-1, 9, 3, 12, 3},
    };
    for (const int rate : kInternalRates) {
        // The settings are made at 44100 Hz and the rate is changed afterwards, so the test also
        // shows that a new rate recalculates parts that are already set.
        EqRig rig(44100);
        for (int part = 0; part < std::ssize(cases); ++part) {
            rig.Set(part, cases[part]);
        }
        ASSERT_TRUE(rig.eq.SetSampleRate(rate));
        for (int part = 0; part < std::ssize(cases); ++part) {
            SCOPED_TRACE("case " + std::to_string(part) + " at " + std::to_string(rate));
            const Frames response = rig.Play(part, Impulse(64));
            for (const double frequency : {20, 190, 200, 500, 1000, 3150, 7700, 8000, 15000}) {
                EXPECT_NEAR(MeasuredGain(response, frequency, rate),
                            DesignedGain(cases[part], frequency, rate), 0.01)
                    << frequency << " Hz";
            }
            Frames scaled = response;
            for (MixFrame& frame : scaled) {
                // The other lanes must be the left one times -2, 4 and -8, since all four pass
                // through the same filter.
                frame = {frame.left, -2 * frame.left, 4 * frame.left, -8 * frame.left};
            }
            EXPECT_LT(Distance(response, scaled), 1e-30);
        }
    }
}

TEST(PartEqKernel, BothFormsAgreeToTheBit) {
    if ((GetCpuSimdFlags() & kCpuHas3DNow) == 0) {
        GTEST_SKIP() << "needs 3DNow!";
    }
    EqRig sse(48000, SimdForm::Sse), threeDNow(48000, SimdForm::ThreeDNow);
    sse.Set(0, kStrong);
    threeDNow.Set(0, kStrong);
    EXPECT_EQ(Distance(sse.Play(0, NoisySends(20)), threeDNow.Play(0, NoisySends(20))), 0);
}

TEST(PartEqKernel, PartsThatSoundedAreAddedToTheirBusesAndMetered) {
    for (const bool multiOutput : {true, false}) {
        EqRig rig;
        rig.stage.SetMultiOutput(multiOutput);
        for (int bus = 0; bus < kBusCount; ++bus) {
            // A level to start from tells adding apart from overwriting.
            EqRig::Fill(rig.stage.GetBus(bus), {100, 100, 100, 100});
        }
        const struct {
            int bus;
            bool sounded;
            MixFrame frame;
        } parts[] = {{2, true, {1, 2, 30, 40}},
                     {2, true, {-4, -8, 0, 0}},
                     {0, true, {16, 0, 0, 0}},
                     {1, false, {9, 9, 9, 9}}};
        for (int part = 0; part < std::ssize(parts); ++part) {
            rig.stage.SetPartBus(part, parts[part].bus);
            rig.sounded[part] = parts[part].sounded;
            EqRig::Fill(rig.stage.GetPartBuffer(part), parts[part].frame);
        }
        rig.eq.SetLowGain(0, 30);  // Not heard: the switch is off.
        rig.eq.Process();

        Frames buses;
        for (int bus = 0; bus < kBusCount; ++bus) {
            buses.push_back(rig.stage.GetBus(bus).back());
        }
        // Parts 0 and 1 meet on bus 2: 1 - 4 = -3 and 2 - 8 = -6. The 100 stays on buses 0 and 3
        // but is gone from 1 and 2.
        const Frames apart = {{116, 100, 100, 100}, {}, {-3, -6, 30, 40}, {100, 100, 100, 100}};
        // With a single output everything goes to bus 0: 100 + 1 - 4 + 16 = 113 on the left.
        const Frames together = {{113, 94, 130, 140}, {}, {}, {100, 100, 100, 100}};
        EXPECT_EQ(Distance(buses, multiOutput ? apart : together), 0);
        // The meter takes the highest signed value of left and right, not below 0. So part 1, at
        // -4 and -8, reads 0, and the sends of 30 and 40 do not count.
        EXPECT_EQ(rig.meters.TakePart(0), 2);
        EXPECT_EQ(rig.meters.TakePart(1), 0);
        EXPECT_EQ(rig.meters.TakePart(2), 16);
        EXPECT_EQ(rig.meters.TakePart(3), 0);
    }
}

TEST(PartEq, HistoriesLastUntilThePartIsSwitchedOnAnewOrTheRateChanges) {
    // The flag tells whether the tail must still sound after the action. 96000 is refused as a
    // rate and therefore clears nothing, and neither does switching on a part that is on already.
    const std::pair<void (*)(CPartEq&), bool> cases[] = {
        {[](CPartEq& eq) { eq.Process(); }, true},
        {[](CPartEq& eq) { eq.SetSwitch(5, true); }, true},
        {[](CPartEq& eq) { eq.SetMidGain(5, 30); }, true},
        {[](CPartEq& eq) { eq.SetSampleRate(96000); }, true},
        {[](CPartEq& eq) { eq.SetSampleRate(32000); }, false},
        {[](CPartEq& eq) { eq.SetSwitch(5, false), eq.SetSwitch(5, true); }, false},
    };
    for (const auto& c : cases) {
        EqRig rig;
        rig.Set(5, kStrong);
        rig.Play(5, Impulse(1));
        c.first(rig.eq);
        // The input is silence, so whatever comes out was kept in the filter's history.
        EXPECT_EQ(Peak(rig.Play(5, Frames(kBlockFrames))) > 0, c.second) << "case " << &c - cases;
    }
}

TEST(PartEq, PartsAndSettingsOutOfRangeAreIgnored) {
    EqRig rig, reference;
    rig.Set(15, kStrong);
    reference.Set(15, kStrong);
    // One step past each upper limit, then one past each lower limit: a gain of 16 dB is sent as
    // 31 and one of -16 dB as -1.
    rig.Set(15, {16, 16, 16, 17, 5});
    rig.Set(15, {-16, -16, -16, -1, -1});
    rig.Set(16, {});
    rig.Set(-1, {});
    EXPECT_EQ(Distance(rig.Play(15, Impulse(2)), reference.Play(15, Impulse(2))), 0);
}

TEST(PartEq, JumpsBetweenExtremeSettingsDoNotRunAway) {
    std::mt19937 random(3);
    const auto either = [&](int low, int high) { return random() % 2 == 0 ? low : high; };
    for (const int rate : kInternalRates) {
        EqRig rig(rate);
        double peak = 0;
        for (int block = 0; block < 1000; ++block) {
            // The settings jump between blocks while the history goes on, so a state built up
            // under one filter is carried into a very different one.
            rig.Set(0, {either(-15, 15), either(-15, 15), either(-15, 15), either(0, 16), either(0, 4)});
            const Frames output = rig.Play(0, NoisySends(1, block));
            // Against silence this is the peak of all four lanes, where Peak would look at left
            // and right alone.
            peak = std::max(peak, Distance(output, Frames(kBlockFrames)));
        }
        EXPECT_LT(peak, 100) << rate;  // Two bands at +15 dB make 32.
    }
}

}  // namespace
}  // namespace tessavilan
