// Envelopes, LFOs and the two control ramps, step by step.
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "dsp/control_ramps.h"
#include "dsp/envelope_gen.h"
#include "dsp/lfo_gen.h"

namespace tessavilan {
namespace {

using testing::Each;
using testing::FloatNear;
using testing::Pointwise;
using Values = std::vector<float>;

// At 32,768 Hz a block is 1/256 s, so that times of whole blocks are exact.
const CBlockClock kClock(32768);

// Times are passed in seconds. 256 is a power of two, so the division is exact: Blocks(4) is
// 0.015625.
constexpr float Blocks(float count) {
    return count / 256;
}

// Pointwise compares the lengths too, so a sequence with a step too many or too few fails.
auto Near(const Values& expected, float tolerance = 1e-5f) {
    return Pointwise(FloatNear(tolerance), expected);
}

// Fills the values from first to last, one call each. The function is passed on by value, so a
// seed or envelope that it moves on has to be captured by reference.
template <class Function>
Values Collect(int count, Function function) {
    Values values(count);
    std::generate(values.begin(), values.end(), function);
    return values;
}

// Reads the output after each step, so the level that Start sets is not among the values.
Values Play(CEnvelopeGen& envelope, int steps) {
    return Collect(steps, [&] {
        envelope.Step();
        return envelope.GetOutput();
    });
}

// Four stage times, then five levels: the one to start from and the one that each stage ends on.
// The third stage has no time and drops from 0.6 to 0.5 in one step.
constexpr EnvelopeShape kShape{{Blocks(2), Blocks(4), 0, Blocks(2)}, {-1, 1, 0.6f, 0.5f, 0.1f}};

TEST(Envelope, RunsItsStagesHoldsAndIsReleasedFromWhereItIs) {
    CEnvelopeGen envelope;
    // From -1 to 1 in two steps gives 0 and 1; from 1 to 0.6 in four goes down by 0.1 a step. A
    // sustaining envelope then stays on the fourth level, 0.5, and leaves out the last stage.
    envelope.Start(kShape, EnvelopeMode::Sustaining, kClock);

    // Each stage takes one step more to begin the next; one without a time still takes a step.
    EXPECT_THAT(Play(envelope, 12), Near({0, 1, 1, 0.9, 0.8, 0.7, 0.6, 0.6, 0.5, 0.5, 0.5, 0.5}));
    EXPECT_FALSE(envelope.IsReleasing());

    // The release goes to the last level, 0.1, over the time given here and not the shape's: 0.4
    // in four steps is 0.1 a step.
    envelope.Release(Blocks(4), false, kClock);
    EXPECT_THAT(Play(envelope, 2), Near({0.4, 0.3}));
    EXPECT_TRUE(envelope.IsReleasing());

    // Climbs from 0.3 back to the held 0.5 in two steps. The envelope is then no longer in
    // release, so the second call returns false and its 100 blocks do not slow the climb.
    EXPECT_TRUE(envelope.ResumeFromRelease(Blocks(2), kClock));
    EXPECT_FALSE(envelope.ResumeFromRelease(Blocks(100), kClock));
    EXPECT_THAT(Play(envelope, 5), Near({0.4, 0.5, 0.5, 0.5, 0.5}));

    // A time below one block is over in the first step, and that same step ends the envelope.
    envelope.Release(Blocks(0.9f), false, kClock);
    EXPECT_THAT(Play(envelope, 1), Near({0.1}));
    EXPECT_FALSE(envelope.IsActive());
}

TEST(Envelope, OneShotRunsThroughAndObeysOnlyAForcedRelease) {
    CEnvelopeGen envelope;
    envelope.Start(kShape, EnvelopeMode::OneShot, kClock);
    Play(envelope, 4);
    // Copied after four steps, at 0.9, so that both releases set out from the same point.
    CEnvelopeGen damped = envelope;

    // Without force the one-shot goes on as if nothing had been asked, and its last stage takes
    // 0.5 to 0.1 in the shape's own two steps.
    envelope.Release(Blocks(2), false, kClock);
    EXPECT_THAT(Play(envelope, 9), Near({0.8, 0.7, 0.6, 0.6, 0.5, 0.5, 0.3, 0.1, 0.1}));
    EXPECT_FALSE(envelope.IsActive());

    // The forced release covers 0.9 to 0.1 in two steps of 0.4, skipping the stages in between.
    damped.Release(Blocks(2), true, kClock);
    EXPECT_THAT(Play(damped, 3), Near({0.5, 0.1, 0.1}));
}

TEST(Envelope, EndsEarlyWhenNothingIsLeftToPlay) {
    const EnvelopeShape percussive{{0, 0, 0, 10}, {0, 1, 1, 0, 0}};
    CEnvelopeGen envelope;
    envelope.Start(percussive, EnvelopeMode::Sustaining, kClock);
    // Three stages without a time take two steps each: one to reach the level, one to begin what
    // follows. The sixth step would begin the hold, but the level there is 0, so the envelope ends
    // instead.
    Play(envelope, 5);
    EXPECT_TRUE(envelope.IsActive());
    Play(envelope, 1);
    EXPECT_FALSE(envelope.IsActive());

    // The level is still 0 and the release leads to 0, so even ten seconds of it are over before
    // any step.
    envelope.Start(percussive, EnvelopeMode::Sustaining, kClock);
    envelope.Release(10, false, kClock);
    EXPECT_FALSE(envelope.IsActive());
}

// Start alone puts the first level on the output, so the curve can be read at any value without a
// step.
float GetCurvedOutput(float value) {
    CEnvelopeGen envelope(true);
    envelope.Start({{}, {value}}, EnvelopeMode::Sustaining, kClock);
    return envelope.GetOutput();
}

TEST(Envelope, OutputCurvePassesThroughItsPointsAndSaturates) {
    // The curve's points lie 512 apart on a scale of 65,535. The added half keeps float rounding
    // from dropping a value below its point.
    const auto at = [](int index) { return (512.0f * index + 0.5f) / 65535; };
    // Full level is 65,535 = 127 * 512 + 511, so it lies 511/512 of the way from the last point to
    // 1 and stays just short of 1.
    const float top = 0.956451f + 511.0f / 512 * (1 - 0.956451f);
    const std::pair<float, float> cases[] = {{-0.1f, 0},
                                             {at(1), 0.00015259f},
                                             {at(32), 0.0107576f},
                                             {at(64), 0.0552529f},
                                             {at(96), 0.239231f},
                                             {at(127), 0.956451f},
                                             {1, top},
                                             {1.0001f, top}};
    for (const auto& [value, output] : cases) {
        EXPECT_NEAR(GetCurvedOutput(value), output, 1e-7) << value;
    }
    // at(128) is 65,536.5 / 65,535, a little above 1, so the last comparison sets the saturated
    // top against point 127.
    for (int index = 1; index <= 128; ++index) {
        EXPECT_GT(GetCurvedOutput(at(index)), GetCurvedOutput(at(index - 1))) << index;
    }
}

TEST(Envelope, CurvedAttackRisesThroughItsPoints) {
    CEnvelopeGen envelope(true);
    envelope.Start({{Blocks(65535)}, {0, 1}}, EnvelopeMode::Sustaining, kClock);
    const Values attack = Play(envelope, 65535);

    EXPECT_TRUE(std::is_sorted(attack.begin(), attack.end()));
    const std::pair<int, float> points[] = {
        {1, 11670}, {64, 54513}, {128, 61526}, {192, 64588}, {255, 65495}};
    // attack[n - 1] is the output after n steps. At index 128, about half way, the level is
    // already 61,526 of 65,535, or 0.94, and the output curve is applied on top of that.
    for (const auto& [index, level] : points) {
        EXPECT_EQ(attack[256 * index - 1], GetCurvedOutput(level / 65535)) << index;
    }
}

CLfoGen MakeLfo() {
    CLfoGen lfo;
    lfo.SetClock(kClock);
    return lfo;
}

Values Play(CLfoGen& lfo, int steps) {
    return Collect(steps, [&] {
        lfo.Step();
        return lfo.GetOutput();
    });
}

TEST(Lfo, PlaysEachShapeFromPhaseZero) {
    const float diagonal = std::numbers::sqrt2_v<float> / 4;
    // Eight steps make a period, so the last two values show the wrap. The one-shots spend the
    // whole period on half the range, 0.0625 a step, and then stay at 0.
    const std::pair<LfoShape, Values> cases[] = {
        {LfoShape::Sine, {0, diagonal, 0.5, diagonal, 0, -diagonal, -0.5, -diagonal, 0, diagonal}},
        {LfoShape::Triangle, {0, 0.25, 0.5, 0.25, 0, -0.25, -0.5, -0.25, 0, 0.25}},
        {LfoShape::SawUp, {-0.5, -0.375, -0.25, -0.125, 0, 0.125, 0.25, 0.375, -0.5, -0.375}},
        {LfoShape::SawDown, {0.5, 0.375, 0.25, 0.125, 0, -0.125, -0.25, -0.375, 0.5, 0.375}},
        {LfoShape::Square, {0.5, 0.5, 0.5, 0.5, -0.5, -0.5, -0.5, -0.5, 0.5, 0.5}},
        {LfoShape::OneShotRise, {-0.5, -0.4375, -0.375, -0.3125, -0.25, -0.1875, -0.125, -0.0625, 0, 0}},
        {LfoShape::OneShotFall, {0.5, 0.4375, 0.375, 0.3125, 0.25, 0.1875, 0.125, 0.0625, 0, 0}},
        {LfoShape::Trapezoid, {0, 0.5, 0.5, 0.5, 0, -0.5, -0.5, -0.5, 0, 0.5}},
    };
    for (const auto& [shape, expected] : cases) {
        const LfoSettings settings{.shape = shape, .period = Blocks(8)};
        CLfoGen lfo = MakeLfo();
        lfo.Bind(settings);
        EXPECT_THAT(Play(lfo, 10), Near(expected, 1e-4f)) << static_cast<int>(shape);
    }
}

// A switched-off layer's LFO takes the steps it owes at once. The period is 8 steps, and one was taken first.
TEST(Lfo, AdvancesManyStepsAtOnceAsIfOneByOne) {
    const float diagonal = std::numbers::sqrt2_v<float> / 4;
    // The first step plays phase 0, so the step after AdvanceBy(n) plays phase n + 1 of 8. For
    // 8,000,004 that is phase 5, half the sine of 225 degrees.
    const struct {
        LfoShape shape;
        uint32_t steps;
        float value;
    } cases[] = {
        {LfoShape::Sine, 0, diagonal},
        {LfoShape::Sine, 1, 0.5},
        {LfoShape::Sine, 8'000'004, -diagonal},
        {LfoShape::OneShotRise, 5, -0.125},          // still in its first cycle
        {LfoShape::OneShotRise, 7, 0},               // past it
        {LfoShape::OneShotRise, 3'999'999'997u, 0},  // far past it, at the same point of a cycle
    };
    for (const auto& test : cases) {
        const LfoSettings settings{.shape = test.shape, .period = Blocks(8)};
        CLfoGen lfo = MakeLfo();
        lfo.Bind(settings);
        lfo.Step();
        ASSERT_FALSE(lfo.IsCounting());
        lfo.AdvanceBy(test.steps);
        lfo.Step();
        EXPECT_NEAR(lfo.GetOutput(), test.value, 1e-4f) << static_cast<int>(test.shape) << ", " << test.steps;
    }
}

TEST(Lfo, RandomShapesFollowTheShiftRegister) {
    // Worked by hand from a seed of 1: 3, 7, 14, 29, 58, 116, 233.
    EXPECT_EQ(CLfoGen::NextRandom(1), 233);
    // A seed of 0 gives the same result as 1, so the loop below can start from 0.
    EXPECT_EQ(CLfoGen::NextRandom(0), 233);

    uint16_t seed = 0;
    // Read as a signed 16-bit number, the seed spans -0.5 to just under 0.5; 233 becomes 0.0036.
    const Values r = Collect(4, [&] {
        seed = CLfoGen::NextRandom(seed);
        return static_cast<int16_t>(seed) / 65536.0f;
    });
    // With two steps to a period, noise draws at each step, sample and hold keeps a draw for two,
    // and the smooth shape moves from 0 to each draw in a straight line.
    const std::pair<LfoShape, Values> cases[] = {
        {LfoShape::Noise, r},
        {LfoShape::SampleAndHold, {r[0], r[0], r[1], r[1], r[2], r[2]}},
        {LfoShape::SmoothRandom, {0, r[0] / 2, r[0], (r[0] + r[1]) / 2, r[1], (r[1] + r[2]) / 2}},
    };
    for (const auto& [shape, expected] : cases) {
        const LfoSettings settings{.shape = shape, .period = Blocks(2)};
        CLfoGen lfo = MakeLfo();
        lfo.Bind(settings);
        EXPECT_THAT(Play(lfo, std::ssize(expected)), Near(expected, 2e-4f)) << static_cast<int>(shape);
    }

    // A part's clock may hold a seed whose high bits are set, such as 0xACE1: 0x59C3, 0xB386, 0x670C, 0xCE19,
    // 0x9C33, 0x3867, 0x70CF by hand. The noise is its top 14 bits, 7219, of 16384.
    EXPECT_EQ(CLfoGen::NextRandom(0xACE1), 0x70CF);
    // Advancing after the offer opens a new block, in which the LFO's first step draws again and
    // so moves the seed on from 0xACE1 to 0x70CF.
    CLfoClock clock;
    clock.OfferRandom(0xACE1);
    clock.Advance();
    const LfoSettings settings{.shape = LfoShape::Noise, .period = Blocks(2), .clock = &clock};
    CLfoGen lfo = MakeLfo();
    lfo.Bind(settings);
    EXPECT_THAT(Play(lfo, 1), Near({7219 / 16384.0f}, 1e-6f));
}

TEST(Lfo, DelayAndFadeRunFromNoteOnOrNoteOff) {
    // Two blocks of delay and one step to begin the fade give three values at the start level;
    // four blocks of fade then move by 0.25 a step.
    const Values in = {0, 0, 0, 0.25, 0.5, 0.75, 1, 1};
    const Values out = {1, 1, 1, 0.75, 0.5, 0.25, 0, 0};
    // Values before and after the release. The note-on modes have finished by then and keep their
    // end value; the note-off modes wait at their start value until OnRelease.
    const struct {
        LfoFadeMode mode;
        Values held, released;
    } cases[] = {
        {LfoFadeMode::InFromNoteOn, in, Values(8, 1)},
        {LfoFadeMode::OutFromNoteOn, out, Values(8, 0)},
        {LfoFadeMode::InFromNoteOff, Values(8, 0), in},
        {LfoFadeMode::OutFromNoteOff, Values(8, 1), out},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.mode));

        // The first half of a slow square with the highest offset is a constant 1.
        LfoSettings settings{LfoShape::Square, 100, 4, nullptr, test.mode, Blocks(2), Blocks(4)};
        CLfoGen lfo = MakeLfo();
        lfo.Bind(settings);
        EXPECT_THAT(Play(lfo, 8), Near(test.held, 1e-4f));
        lfo.OnRelease();
        EXPECT_THAT(Play(lfo, 8), Near(test.released, 1e-4f));
        // The fade scales only the output: the value stays 1 even where the output has faded to 0.
        EXPECT_EQ(lfo.GetValue(), 1);

        // With neither delay nor fade the output is full from the first step, in the fade-out
        // modes too.
        settings.delay = settings.fade = 0;
        lfo.Bind(settings);
        EXPECT_THAT(Play(lfo, 3), Each(1));
    }
}

TEST(Lfo, NotesOnOneClockMoveTogetherWheneverTheyStart) {
    for (const LfoShape shape : {LfoShape::Sine, LfoShape::Noise}) {
        CLfoClock clock;
        clock.SetSampleRate(32768);
        clock.SetPeriod(Blocks(7));
        const LfoSettings settings{.shape = shape, .period = Blocks(7), .clock = &clock};
        CLfoGen early = MakeLfo();
        CLfoGen late = MakeLfo();
        early.Bind(settings);
        // The early note runs five blocks alone. The late one takes its phase from the clock, so
        // it begins at 5/7 of the period and not at 0.
        for (int block = 0; block < 5; ++block) {
            early.Step();
            clock.Advance();
        }

        late.Bind(settings);
        late.Step();
        early.Step();
        if (shape == LfoShape::Sine) {
            EXPECT_NEAR(late.GetOutput(), 0.5 * std::sin(2 * std::numbers::pi * 5 / 7), 1e-3);
            EXPECT_EQ(late.GetOutput(), early.GetOutput());
        } else {
            // Only the first draw of a block moves the clock's seed on.
            uint16_t seed = 0;
            // Six draws: five from the early note's blocks and one in the block that both notes
            // share.
            for (int draw = 0; draw < 6; ++draw) {
                seed = CLfoGen::NextRandom(seed);
            }
            EXPECT_EQ(clock.GetRandom(), seed);
            EXPECT_NEAR(late.GetOutput(), static_cast<int16_t>(seed) / 65536.0f, 1e-4);
        }
    }
}

TEST(FadeRamp, MovesBetweenItsSidesAndStopsAtTheEnds) {
    CFadeRamp ramp;
    // Checks on each step that the two directions' gains add up to 1, then passes on the rising
    // one.
    const auto step = [&] {
        ramp.Step();
        EXPECT_NEAR(ramp.GetGain(FadeDirection::Rising) + ramp.GetGain(FadeDirection::Falling), 1, 1e-6);
        return ramp.GetGain(FadeDirection::Rising);
    };
    ramp.Init(kClock);
    ramp.SetLevel(64);
    EXPECT_EQ(ramp.GetGain(FadeDirection::Rising), 1);

    // The level of 64 has no effect while the ramp is disabled. Once enabled it gives 0.5, and a
    // step without Start leaves it there.
    ramp.SetEnabled(true);
    ramp.SetTime(Blocks(4));
    EXPECT_THAT(Collect(1, step), Near({0.5}));
    ramp.Start(FadeDirection::Rising);
    EXPECT_THAT(Collect(3, step), Near({0.75, 1, 1}));
    // The time is that of the full range, so four blocks mean 0.25 a step from wherever the ramp
    // stands.
    ramp.Start(FadeDirection::Falling);
    EXPECT_THAT(Collect(5, step), Near({0.75, 0.5, 0.25, 0, 0}));
}

TEST(LinearRamp, GlidesToItsEndAndStaysThere) {
    // The first step gives the start value and the last one lands on the end, so four blocks go
    // 100, 200, 300, 500. With no time at all the value stays 0.
    const std::pair<float, Values> cases[] = {
        {Blocks(4), {100, 200, 300, 500, 500}},
        {Blocks(0.5f), {100, 500, 500}},
        {0, {0, 0}},
    };
    for (const auto& [seconds, expected] : cases) {
        CLinearRamp ramp;
        ramp.Start(100, 500, seconds, kClock);
        const auto step = [&] {
            ramp.Step();
            return ramp.GetValue();
        };
        EXPECT_THAT(Collect(std::ssize(expected), step), Near(expected)) << seconds;
    }
}

}  // namespace
}  // namespace tessavilan
