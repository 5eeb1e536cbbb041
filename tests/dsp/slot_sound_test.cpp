// What a slot's parameters make of a wave, measured at the engine's output.
#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>

#include "support/audio_measures.h"
#include "support/slot_rig.h"

namespace tessavilan {
namespace {

// What the amplitude curve gives at full level is short of 1 by about this.
constexpr double kGainTolerance = 5e-4;

// Rounds down, and holds only for a host rate of 44,100: 0.05 seconds are 17.2 blocks and give 17,
// and 0.2 seconds are 68.9 and give 68.
constexpr int BlocksIn(double seconds) {
    return static_cast<int>(seconds * 44100 / 128);
}

// The rate has to be the engine's internal one, not the host's, because the cents are worked out
// against it. With the wrong rate the tone is off by the ratio of the two.
SlotLayerParams MakeSineLayer(double frequency, int internalRate = 44100) {
    SlotLayerParams layer = MakePlainLayer(kTestSine);
    layer.pitchOffset = GetCentsForSine(frequency, internalRate);
    return layer;
}

// A square whose period is eight blocks, or a hair less so that no step falls on an edge.
constexpr LfoSettings kSquareLfo{.shape = LfoShape::Square, .period = 7.99f * 128 / 44100};

// The pitch is set against the internal rate but measured at the host's, so an error in the
// conversion between them shows up as well as one in the oscillator.
TEST(SlotSoundKernel, PitchIsWithinACentAtEveryRate) {
    const struct {
        int hostRate;
        bool lightLoad;
        int internalRate;
    } cases[] = {{44100, false, 44100}, {48000, false, 48000}, {96000, false, 48000},
                 {44100, true, 32000},  {48000, true, 32000},  {96000, true, 32000}};
    // One rig serves all the cases, so the rate and load mode also change on an engine that has
    // already played.
    CSlotRig rig;
    for (const auto& test : cases) {
        rig.Dsp().SetHostSampleRate(test.hostRate);
        rig.Dsp().SetLightLoadMode(test.lightLoad);
        ASSERT_EQ(rig.Dsp().GetInternalRate(), test.internalRate);

        // Two voices of one group, one on each side.
        SlotLayerParams right = MakeSineLayer(2345.6, test.internalRate);
        right.pan = 32767;
        rig.Start(0, MakeSineLayer(65.4, test.internalRate));
        rig.Start(1, right);
        // These blocks are thrown away, so that neither the start nor what is left of the previous
        // case gets into the measurement.
        rig.Render(4);
        const std::vector<float> audio = rig.Render(150);
        EXPECT_NEAR(CentsBetween(MeasureFrequency(TakeChannel(audio, 0), test.hostRate), 65.4), 0, 1);
        EXPECT_NEAR(CentsBetween(MeasureFrequency(TakeChannel(audio, 1), test.hostRate), 2345.6), 0, 1);
    }
}

// Before the loop the sources add up to 100 + 50 + 400 * 0.5 + 30 + 20 - 10 = 390 cents. The
// loop's own -700 makes that -310. All is measured against 441 Hz, which the unshifted sine gives
// at 44,100.
TEST(SlotSound, PitchIsTheSumOfItsSourcesUpToTheHighestStep) {
    SlotLayerParams layer = MakePlainLayer(kTestSine);
    layer.pitchOffset = 100;
    layer.waves[0].samples[0].pitchOffset = 50;
    layer.waves[0].samples[0].loopPitchOffset = -700;
    layer.pitchEnvelope.levels = {0.5, 0.5, 0.5, 0.5, 0};
    layer.pitchEnvelopeDepth = 400;
    // With a period of 100 seconds the square stays in its first half throughout, and so adds a
    // constant.
    layer.lfos[0] = {.settings = {.shape = LfoShape::Square, .period = 100}, .pitchDepth = 30};
    // The delay of 50 seconds outlasts the test, so the depth of 999 must add nothing while the
    // unfaded 20 counts from the start.
    layer.lfos[1] = {.settings = {.shape = LfoShape::Square, .period = 100, .delay = 50},
                     .pitchDepth = 999,
                     .unfadedPitchDepth = 20};
    layer.glideStart = layer.glideEnd = -10;
    layer.glideTime = 0.1f;

    CSlotRig rig;
    const auto measure = [&](int blocks) {
        return CentsBetween(MeasureFrequency(rig.RenderLeft(blocks), 44100), 441);
    };
    rig.Start(0, layer);
    // Six blocks at 390 cents read about 960 samples of the wave, which is still short of the
    // loop. The block after them is skipped because the pitch changes inside it.
    EXPECT_NEAR(measure(6), 390, 1);
    rig.Render(1);  // with the loop start
    EXPECT_NEAR(measure(50), -310, 1);

    // The set of the sounding note is changed in place. The new glide end is written before the
    // restart is posted, so that the restarted glide runs from -10 to 1190.
    SlotLayerParams& playing = rig.Dsp().GetSlot(0).GetCurrentSet().layers[0];
    playing.glideEnd = 1190;
    rig.Dsp().PostSlotEvent(0, SlotEvent::RestartGlide);
    // Fifteen blocks are skipped and three measured, which puts the middle of the measurement near
    // half the glide: -300 from the other sources and 590 from the glide make 290. The glide moves
    // some 35 cents a block, hence the wide tolerance.
    rig.Render(BlocksIn(0.05) - 2);
    EXPECT_NEAR(measure(3), 290, 40);
    // 15 + 3 + 17 = 35 blocks have now passed, just over the 34.5 of the glide, so the pitch is
    // steady again at -300 + 1190 = 890.
    rig.Render(BlocksIn(0.05));
    EXPECT_NEAR(measure(50), 890, 1);

    // The sum would now be 9,790 cents. The step stops at 1013 / 128, about 7.9 samples of the
    // wave for each one put out, or some 3,581 cents.
    playing.pitchOffset = 9000;
    EXPECT_NEAR(measure(50), CentsBetween(1013, 128), 1);
}

TEST(SlotSound, ALoopHeldForAMinuteDoesNotDrift) {
    // The loop lies between two zero crossings, so that each pass backward, inverted, carries on the sine.
    for (const LoopMode mode : {LoopMode::Forward, LoopMode::Alternating}) {
        SlotLayerParams layer = MakeSineLayer(1234.5);
        layer.waves[0].samples[0].loopMode = mode;
        CSlotRig rig;
        rig.Start(0, layer);
        // 20,671 whole blocks come to 59.997 seconds, which leaves room for the second window
        // below, ending at 59.9.
        const std::vector<float> audio = rig.RenderLeft(BlocksIn(60));

        for (const double from : {0.1, 59.0}) {
            const Signal second = SliceSeconds(audio, 44100, from, from + 0.9);
            EXPECT_NEAR(CentsBetween(MeasureFrequency(second, 44100), 1234.5), 0, 1);
            EXPECT_NEAR(MeasurePeak(second), kTestWaveLevel, 0.001);
        }
        // The steepest step of a sine is its amplitude times 2 * pi * frequency / rate. A click at
        // any loop seam in the whole minute would go over that, even one too short to shift the
        // frequency or the peak.
        EXPECT_LT(MeasureLargestStep(audio), 1.01 * kTestWaveLevel * 2 * std::numbers::pi * 1234.5 / 44100);
    }
}

TEST(SlotSound, OneShotAndBackwardWavesEndAfterTheirLength) {
    for (const LoopMode mode : {LoopMode::OneShot, LoopMode::Backward}) {
        SlotLayerParams layer = MakePlainLayer(kTestSine);
        layer.waves[0].samples[0].loopMode = mode;
        CSlotRig rig;
        rig.Start(9, layer);

        // 1,999 samples are played out in the sixteenth block.
        rig.Render(15);
        // After 15 * 128 = 1,920 samples 79 are left. The sine's period is 100 samples, so these
        // must contain a crest or a trough at full height.
        EXPECT_NEAR(MeasurePeak(rig.RenderLeft(1)), kTestWaveLevel, 0.001);
        // The end is not reported in the block that plays the last samples, but within the next
        // three.
        EXPECT_THAT(rig.GetResets(), testing::IsEmpty());
        EXPECT_EQ(MeasurePeak(rig.RenderLeft(3)), 0);
        EXPECT_THAT(rig.GetResets(), testing::ElementsAre(9));
    }
}

// Each bad wave gets a slot to itself, so that one which sounds or hangs can't be hidden by
// another. A voice that never starts must still end its note, or the slot would stay taken.
TEST(SlotSound, AWaveThatCannotBeReadStaysSilentAndFreesItsVoice) {
    // The first position that is out of range: an end of kEnd is refused, and so is INT_MAX, where
    // adding to the position before comparing would overflow.
    constexpr int kEnd = 1 << 20;
    const SlotSampleParams waves[] = {
        {1, 70000, 70000, 71000},
        {-1, 70000, 70000, 71000},
        {5, 70000, 70000, 71000},
        {0, -5, 70000, 71000},
        {0, 70000, -5, 71000},
        {0, 70000, 70000, kEnd},
        {0, 70000, 70000, INT_MAX},
        {0, 70000, 71001, 71000},
        {0, 71001, 70000, 71000},
        {0, 70000, 70000, 71000, static_cast<LoopMode>(4)},
        {0, kEnd - 10, 70000, kEnd - 1, LoopMode::Backward},  // its loop would begin beyond the end
    };
    CSlotRig rig;
    for (int slot = 0; slot < std::ssize(waves); ++slot) {
        rig.Start(slot, MakePlainLayer(waves[slot]));
    }
    EXPECT_EQ(MeasurePeak(rig.Render(2)), 0);
    EXPECT_EQ(rig.GetResets().size(), std::size(waves));
}

// The transfer function of the state-variable filter, from its difference equations.
double GetFilterGain(FilterType type, uint32_t word, double hertz, int rate) {
    // The low 16 bits are the frequency coefficient in 1/32768 steps, held below 1. The top 15 are
    // the damping in 1/16384 steps, where less means more resonance. The word 0x80004000 gives f =
    // 0.5 and g = 1.
    const double f = std::min<uint32_t>(word & 0xFFFF, 32767) / 32768.0;
    const double g = (word >> 17) / 16384.0;
    const std::complex<double> delay = std::polar(1.0, -2 * std::numbers::pi * hertz / rate);
    const std::complex<double> integrate = f / (1.0 - delay);
    // The loop solved for its input. In each sample low first gains f times the previous band,
    // then high is the input less low and less g times the previous band, and last band gains f
    // times high. Another order would move the delays and change the response.
    const std::complex<double> high = 1.0 / (1.0 + g * delay * integrate + delay * integrate * integrate);
    const std::complex<double> band = high * integrate;
    const std::complex<double> low = band * integrate * delay;
    // Indexed by the type's number, 0 to 6. Type 0 passes the input through and 4 is a notch. 5
    // and 6 are low-pass like 1, and differ only in how their word is calculated.
    const std::complex<double> outputs[] = {1.0, low, band, high, low + high, low, low};
    return std::abs(outputs[static_cast<int>(type)]);
}

TEST(SlotSoundKernel, EachFilterTypeHasItsResponse) {
    // The cutoff is at about 1 kHz. The four tones are the four layers, and so the four lanes, of one note.
    // The same note follows at another rate, where the same settings give other coefficients.
    constexpr double kTones[] = {200, 700, 1100, 3000};
    CSlotRig rig;
    for (int number = 0; number <= 6; ++number) {
        for (const int rate : {44100, 48000}) {
            rig.Dsp().SetHostSampleRate(rate);
            const auto type = static_cast<FilterType>(number);
            SlotParamSet set;
            for (int k = 0; k < 4; ++k) {
                // The filter is linear, so the four tones can sound together and still be measured
                // one by one. The lowest two are 500 Hz apart, while 40 blocks resolve about 9 Hz.
                SlotLayerParams& layer = set.layers[k] = MakeSineLayer(kTones[k], rate);
                layer.filterType = type;
                layer.keyIndex = 60;
                layer.cutoff = 1500;
                // The LFO stays in its first half, so the cutoff is 1500 + 700 = 2200. The
                // envelope holds 800 * 0.5 = 400. These are the two values given to the
                // coefficient functions below.
                layer.lfos[1] = {.settings = {.shape = LfoShape::Square, .period = 100}, .cutoffDepth = 700};
                layer.filterEnvelope.levels = {0.5, 0.5, 0.5, 0.5, 0};
                layer.filterEnvelopeDepth = 800;
                layer.resonance = 40;
            }
            rig.Start(0, set);
            rig.Render(10);
            const std::vector<float> audio = rig.RenderLeft(40);
            rig.Dsp().PostSlotEvent(0, SlotEvent::Stop);

            const CDspSlot& slot = rig.Dsp().GetSlot(0);
            // Asked for while the engine is still at this rate, as the same settings give another
            // word at the next. Types 5 and 6 take no resonance, so the layer's 40 must not affect
            // them.
            const uint32_t word = number == 5   ? slot.CalcFilterCoefB(60, 2200, 400)
                                  : number == 6 ? slot.CalcFilterCoefC(60, 2200, 400)
                                                : slot.CalcFilterCoefA(60, 2200, 400, 40);
            for (const double tone : kTones) {
                EXPECT_NEAR(ToDecibels(MeasureAmplitudeAt(audio, rate, tone) / kTestWaveLevel),
                            ToDecibels(GetFilterGain(type, word, tone, rate)), 0.05)
                    << "type " << number << " at " << tone << " Hz and " << rate << " Hz";
            }
        }
    }
}

TEST(SlotSound, FullResonanceOnItsOwnToneSettles) {
    SlotLayerParams layer = MakePlainLayer(kTestSine);
    layer.filterType = FilterType::BandPass;
    layer.resonance = 127;
    layer.cutoff = 9200;
    CSlotRig rig;
    // The filter rings where 2 * sin(pi * hertz / rate) equals its frequency coefficient. Solving
    // that for hertz tunes the sine to the exact peak, where the gain is one over the damping,
    // here 64.
    const double coefficient = (rig.Dsp().GetSlot(0).CalcFilterCoefA(0, 9200, 0, 127) & 0xFFFF) / 32768.0;
    layer.pitchOffset = GetCentsForSine(std::asin(coefficient / 2) / std::numbers::pi * 44100, 44100);
    rig.Start(0, layer);
    EXPECT_NEAR(MeasurePeak(rig.RenderLeft(BlocksIn(3))) / kTestWaveLevel, 64, 2);
}

TEST(SlotSound, LevelsPanAndSendsReachTheirLanes) {
    SlotLayerParams layer = MakePlainLayer(kTestLevel);
    layer.pan = 0;
    layer.level = 0.5;
    layer.ampGain = 0.8f;
    layer.reverbSend = 0.25;
    layer.chorusSend = 0.75;
    layer.waves[0].gainCode = 3;
    CSlotRig rig;
    rig.Start(0, layer, 7);
    rig.Render(1);

    // The effects are still restarting, and add nothing.
    const double sample = kTestWaveLevel * 0.8 * 4;
    const MixFrame frame = rig.Dsp().GetOutputStage().GetBus(0)[100];
    EXPECT_NEAR(frame.left / sample, 0.5 * 0.700775, kGainTolerance);
    EXPECT_EQ(frame.right, frame.left);
    EXPECT_NEAR(frame.reverbSend / sample, 0.25, kGainTolerance);
    EXPECT_NEAR(frame.chorusSend / sample, 0.75, kGainTolerance);
    EXPECT_NEAR(rig.Dsp().GetMeters().TakePart(7), frame.left, kGainTolerance);
}

// Layer 1 holds a sine that must not be heard, since a rhythm key plays only the waves of layer 0.
// Codes 0, 1 and 2 multiply by 0.5, 1 and 2, and an unknown code such as 77 by 1. So the left gets
// 0.1 * 0.5 + 0.3 and the right 0.2 * 2 + 0.3.
TEST(SlotSound, ARhythmKeyMixesFourWavesAndIgnoresLfosAndDelay) {
    SlotParamSet set{.rhythm = true, .layers = {MakePlainLayer({}), MakePlainLayer(kTestSine)}};
    SlotLayerParams& key = set.layers[0];
    key.pan = 0;
    // A delay of one second would silence all 25 blocks if it were obeyed, and the LFO would show
    // in three full periods.
    key.delayTime = 1;
    key.lfos[0] = {.settings = kSquareLfo, .ampDepth = 1, .panDepth = 30000};
    key.waves[0] = {0, 0.1f, -32768, {kTestLevel}};
    key.waves[1] = {1, 0.9f, 0, {SlotSampleParams{}, kTestLevel}};  // no wave A, so no wave B
    key.waves[2] = {2, 0.2f, 32767, {kTestLevel}};
    key.waves[3] = {77, 0.3f, 0, {kTestLevel, kTestSine}};  // a pair: A on the left, B on the right
    CSlotRig rig;
    rig.Start(0, set);
    const std::vector<float> audio = rig.Render(25);

    for (const float sample : TakeChannel(audio, 0)) {
        ASSERT_NEAR(sample / kTestWaveLevel, 0.05 + 0.3, kGainTolerance);
    }
    const std::vector<float> right = TakeChannel(audio, 1);
    EXPECT_NEAR(MeasureAmplitudeAt(right, 44100, 441) / kTestWaveLevel, 0.3, kGainTolerance);
    EXPECT_NEAR(MeasurePeak(right) / kTestWaveLevel, 0.4 + 0.3, 2 * kGainTolerance);
}

TEST(SlotSound, LfosLowerTheLevelAndMoveThePan) {
    const struct {
        SlotLfoParams lfo;
        // The amplitude loses half the depth in the low half: 1 - 0.8 / 2 = 0.6. The pan swings by
        // half its depth either way: from hard left, 32768 to the right is the centre, and further
        // left is not possible.
        double high, low;  // the left gain in the square's two halves
    } cases[] = {
        {{.settings = kSquareLfo, .ampDepth = 0.8f}, 1, 0.6},
        {{.settings = kSquareLfo, .panDepth = 65536}, 0.700775, 1},
    };
    for (const auto& test : cases) {
        SlotLayerParams layer = MakePlainLayer(kTestLevel);
        layer.lfos[1] = test.lfo;
        CSlotRig rig;
        rig.Start(0, layer);
        const std::vector<float> gains = rig.RenderGains(16);
        for (int block = 0; block < 16; ++block) {
            EXPECT_NEAR(gains[block], block % 8 < 4 ? test.high : test.low, kGainTolerance) << block;
        }
    }
}

TEST(SlotSound, TheCrossfadeMovesFromTheFirstTwoLayersToTheLastTwo) {
    // Layers 1 and 2 are the inner ones of the two pairs, panned apart so that each side shows one
    // pair's share.
    SlotParamSet set{.crossfade = true};
    set.layers[1] = set.layers[2] = MakePlainLayer(kTestLevel);
    set.layers[2].pan = 32767;
    CSlotRig rig;
    CFadeRamp& fade = rig.Dsp().GetSlot(0).GetFadeRamp();
    // 32 of 128 gives the last two layers a quarter.
    fade.SetLevel(32);
    rig.Start(0, set);
    std::vector<float> audio = rig.Render(1);
    EXPECT_NEAR(audio[0] / kTestWaveLevel, 0.75, kGainTolerance);
    EXPECT_NEAR(audio[1] / kTestWaveLevel, 0.25, kGainTolerance);

    fade.SetTime(0.2f);
    fade.Start(FadeDirection::Rising);
    audio = rig.Render(BlocksIn(0.2));
    // The fade time is for the whole range, so 0.1 of 0.2 seconds adds a half to the quarter it
    // began with. The end is reached after 0.15 seconds, before the audio runs out. The samples
    // are interleaved, so an odd index is the right side.
    EXPECT_NEAR(audio[2 * 4410 + 1] / kTestWaveLevel, 0.75, kGainTolerance);
    EXPECT_NEAR(audio.back() / kTestWaveLevel, 1, kGainTolerance);
}

// A note whose times, depths and choices are at their limits, beyond them, or not numbers at all.
SlotParamSet MakeExtremeNote(std::minstd_rand& random) {
    const auto pick = [&](std::initializer_list<float> values) {
        return values.begin()[random() % values.size()];
    };
    const auto time = [&] { return pick({0, 1e-30f, 0.002f, 0.006f, 0.05f, 30, 1e30f, -1, NAN}); };
    const auto depth = [&] { return pick({0, 3000, -9600, 20000, 1e30f, -INFINITY, NAN}); };
    const auto envelope = [&] {
        return EnvelopeShape{{time(), time(), time(), time()},
                             {0, pick({0, 1}), 1, pick({0, 1}), pick({0, 1})}};
    };

    SlotParamSet set{.part = static_cast<uint8_t>(random()), .rhythm = random() % 4 == 0};
    for (SlotLayerParams& layer : set.layers) {
        layer = MakePlainLayer({});
        layer.delayMode = static_cast<DelayMode>(random() % 5);
        layer.delayTime = pick({0, 0, 0.01f, NAN});
        layer.sustain = random() % 2;
        layer.pitchEnvelope = envelope();
        layer.filterEnvelope = envelope();
        layer.ampEnvelope = envelope();
        layer.pitchEnvelopeDepth = depth();
        layer.filterEnvelopeDepth = depth();
        layer.cutoff = depth();
        layer.filterType = static_cast<FilterType>(random() % 8);
        layer.keyIndex = static_cast<uint8_t>(random());
        layer.resonance = static_cast<uint8_t>(random());
        layer.glideTime = time();
        layer.glideStart = depth();
        for (SlotLfoParams& lfo : layer.lfos) {
            // The cast comes before the subtraction because the generator is unsigned: a draw of 0
            // has to give -1, not wrap round.
            lfo = {{static_cast<LfoShape>(random() % 12), time(), static_cast<int32_t>(random() % 7) - 1,
                    nullptr, static_cast<LfoFadeMode>(random() % 5), time(), time()},
                   depth(),
                   depth(),
                   pick({-1, 1}),
                   depth(),
                   depth()};
        }
        for (SlotWaveParams& wave : layer.waves) {
            const auto start = static_cast<int32_t>(kTestNoiseStart + random() % 900000);
            const SlotSampleParams noise{0,
                                         start,
                                         start + 3,
                                         start + static_cast<int32_t>(random() % 9000),
                                         static_cast<LoopMode>(random() % 7),
                                         depth(),
                                         depth()};
            wave = {
                1, 1, static_cast<int16_t>(random()), {noise, random() % 2 ? kTestSine : SlotSampleParams{}}};
        }
    }
    return set;
}

TEST(SlotSound, NoSettingOrOrderOfEventsRunsAwayOrLeavesASlotSounding) {
    constexpr int kSlots = 6;
    // The fixed seed lets a failing round be found again by its number. One more draw anywhere
    // changes all the notes after it.
    std::minstd_rand random(7);
    CSlotRig rig;
    CDspEngine& dsp = rig.Dsp();
    for (int round = 0; round < 1500; ++round) {
        const int slot = static_cast<int>(random() % kSlots);
        constexpr int kEvents[] = {0, 1, 1, 2, 3, 5, 6, 6, 8, 10};
        dsp.GetSlot(slot).GetPendingSet() = MakeExtremeNote(random);
        // The linked slot may be idle, running or this very slot.
        dsp.PostSlotEventLinked(slot, static_cast<SlotEvent>(kEvents[random() % 10]), random() % kSlots);

        // 48 oscillators of full-scale noise at a Q of 64 would stay below this even if they were in phase.
        ASSERT_LT(MeasurePeak(rig.Render(random() % 4)), 48 * 64) << round;
    }

    for (int slot = 0; slot < kSlots; ++slot) {
        dsp.PostSlotEvent(slot, SlotEvent::Stop);
    }
    // A stop fades across one block, so after this one no voice may be left.
    rig.Render(1);
    EXPECT_EQ(dsp.GetActiveVoiceCount(true) + dsp.GetActiveVoiceCount(false), 0);
}

}  // namespace
}  // namespace tessavilan
