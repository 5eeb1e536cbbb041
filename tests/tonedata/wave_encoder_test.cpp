/*
 * Encodes synthetic signals as delta waves, stores them in a wave group's memory, decodes them and
 * measures in decibels how close the result comes to the source. Sample makes the input, Play does
 * the round trip through writer and decoder, and Looped builds the ideal looped playback to
 * compare with. One test decodes bytes written by hand, so a mistake shared by encoder and decoder
 * cannot hide there.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>

#include "formats/wave_decoder.h"
#include "support/test_sound_set.h"

namespace tessavilan {
namespace {

using Samples = std::vector<float>;
using testing::Each;

double Sine(double frequency, double seconds) {
    return std::sin(2 * std::numbers::pi * frequency * seconds);
}

// Index i stands for i / 44100 seconds. The signal is called once per sample in rising order,
// which signals that draw on a random generator rely on.
Samples Sample(size_t count, const std::function<double(double)>& signal) {
    Samples samples(count);
    for (size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<float>(signal(static_cast<double>(i) / 44100));
    }
    return samples;
}

Samples Play(const EncodedWave& wave, size_t count) {
    CWaveGroupWriter group;
    const uint16_t sample = group.AddWave(wave, {}).value();
    return DecodeWave(group.GetMemory(), group.GetRecords()[sample], count);
}

// What an ordinary sampler plays.
Samples Looped(Samples samples, size_t loopStart, size_t count) {
    // Reads on into what it has itself appended, so the loop goes round as often as needed: 5
    // samples looped from 3 and stretched to 9 give indices 0 1 2 3 4 3 4 3 4. loopStart must lie
    // below the sample count.
    for (size_t i = loopStart; samples.size() < count; ++i) {
        samples.push_back(samples[i]);
    }
    return samples;
}

// Ratio of the two energies: 40 dB means the error has a ten-thousandth of the signal's energy.
// decoded may be longer than source but not shorter.
double SignalToNoise(const Samples& source, const Samples& decoded) {
    double signal = 0;
    double noise = 0;
    for (size_t i = 0; i < source.size(); ++i) {
        signal += std::pow(source[i], 2);
        noise += std::pow(source[i] - decoded[i], 2);
    }
    return 10 * std::log10(signal / noise);
}

TEST(WaveFormat, HandWrittenBytesDecodeAsWorkedOut) {
    // Samples 15 and 16 of the second page's first shift byte: the shifts are 10 and 7.
    std::vector<uint8_t> memory(0x200000);
    // 0x8000 samples into the page, at 32 to a shift byte, give offset 0x400. The low nibble
    // serves the first 16 samples, the high one the next. Deltas add up: 64 << 10 is 65536, or 0.5
    // of a full scale of 131072, and -128 << 7 is -16384, or -0.125. loopEnd is inclusive, so the
    // loop is that one delta, added again to reach 0.25.
    memory[0x100400] = 0x7A;
    memory[0x10800F] = 0x40;
    memory[0x108010] = 0x80;
    WaveRecord record;
    record.start = 0x10800F;
    record.loopStart = record.loopEnd = 0x108010;
    EXPECT_THAT(DecodeWave(memory, record, 3), testing::ElementsAre(0.5f, 0.375f, 0.25f));
}

TEST(WaveEncoder, LoopsAreCleanAndRepeatExactly) {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> noise(-1, 1);
    const struct {
        const char* what;
        std::function<double(double)> signal;
        double decibels;
    } cases[] = {
        {"low sine", [](double t) { return 0.45 * Sine(55, t); }, 70},
        {"high sine", [](double t) { return 0.5 * Sine(9001, t); }, 43},
        {"quiet sine", [](double t) { return 0.002 * Sine(440, t); }, 55},
        {"full scale", [](double t) { return Sine(440, t); }, 40},
        {"white noise", [&](double) { return 0.4 * noise(random); }, 40},
        {"struck bar",
         [](double t) { return std::exp(-30 * t) * (0.6 * Sine(1046, t) + 0.3 * Sine(6100, t)); }, 47},
        {"swell", [](double t) { return std::pow(4 * t, 6) * 0.5 * Sine(3000, t); }, 47},
    };
    for (const auto& c : cases) {
        for (const size_t loopStart : {0, 5003, 10991}) {
            SCOPED_TRACE(testing::Message() << c.what << " from " << loopStart);
            const Samples source = Sample(11025, c.signal);
            const size_t period = source.size() - loopStart;
            const Samples played =
                Play(EncodeLoopedWave(source, loopStart).value(), source.size() + 2 * period);
            EXPECT_GE(SignalToNoise(Looped(source, loopStart, played.size()), played), c.decibels);
            // The third pass must equal the first exactly: loop deltas that did not sum to zero
            // would shift the level on each pass.
            EXPECT_TRUE(std::equal(played.end() - period, played.end(), played.begin() + loopStart));
        }
    }
}

TEST(WaveEncoder, ShortLoopsOfWildlyChangingLevelCloseToo) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> noise(-0.45f, 0.45f);
    for (int round = 0; round < 3000; ++round) {
        Samples source(1 + random() % 70);
        float level = 1;
        for (float& sample : source) {
            // % and * run left to right, so the exponent is 0, -5 or -10 and the level 1, 1/32 or
            // 1/1024.
            level = random() % 12 == 0 ? std::exp2(-static_cast<float>(random() % 3 * 5)) : level;
            sample = level * noise(random);
        }
        const std::optional<EncodedWave> wave = EncodeLoopedWave(source, random() % source.size());
        ASSERT_TRUE(wave) << round;
        int sum = 0;
        for (size_t i = wave->loopStart; i < wave->deltas.size(); ++i) {
            sum += wave->deltas[i] * (1 << wave->shifts[i / 16]);
        }
        ASSERT_EQ(sum, 0) << round;
    }
    EXPECT_FALSE(EncodeLoopedWave(Samples(10), 10));
    // Going back from 0.9 to -0.9 is a step of 1.8, more than one delta can carry.
    EXPECT_FALSE(EncodeLoopedWave(Samples{-0.9f, 0, 0.9f}, 0));
}

TEST(WaveEncoder, CleanGainIsLimitedByThePeakOrByTheSlope) {
    EXPECT_FLOAT_EQ(GetMaxCleanGain(Samples{0.1f, 0.3f, 0.49f}), 2);

    Samples bright = Sample(5000, [](double t) { return Sine(17000, t); });
    const float gain = GetMaxCleanGain(bright);
    // Neighbouring samples of a unit sine differ by at most 2 sin(pi f / 44100), here 1.872. One
    // delta reaches 127/128, so the gain is about 0.53.
    EXPECT_NEAR(gain, 127.0 / 128 / (2 * std::sin(std::numbers::pi * 17000 / 44100)), 1e-3);
    for (float& sample : bright) {
        sample *= gain;
    }
    EXPECT_GE(SignalToNoise(bright, Play(EncodeOneShotWave(bright), bright.size())), 43);
}

TEST(WaveEncoder, OneShotEndsInExactSilenceEvenWhenCutOffLoud) {
    // 32 lengths in a row try each position within the samples of one shift byte. The signal stays
    // at 0.1 or above, so the cut never falls on silence.
    for (size_t length = 1000; length < 1032; ++length) {
        const Samples source = Sample(length, [](double t) { return 0.5 + 0.4 * Sine(700, t); });
        const EncodedWave wave = EncodeOneShotWave(source);
        const Samples played = Play(wave, 2000);
        EXPECT_EQ(wave.loopMode, 2);
        EXPECT_GE(SignalToNoise(source, played), 55);
        EXPECT_THAT(Samples(played.begin() + wave.loopStart - 1, played.end()), Each(0));
    }
}

TEST(WaveGroupWriter, WavesAvoidPageHeadsAndFillEarlierPages) {
    CWaveGroupWriter group;
    const Samples source = Sample(600000, [](double t) { return 0.3 * Sine(300, t); });
    const EncodedWave longWave = EncodeOneShotWave(source);
    const EncodedWave shortWave = EncodeOneShotWave(std::span(source).first(1001));
    for (const EncodedWave* wave : {&longWave, &longWave, &shortWave, &shortWave}) {
        ASSERT_TRUE(group.AddWave(*wave, {}));
    }
    EXPECT_EQ(group.GetMemory().size(), 0x200000u);
    // Two long waves exceed the 0x100000 - 0x8000 bytes behind a page's head, so the second opens
    // page two, while the short ones still fit into page one. The strides are multiples of 32, so
    // no two waves share a shift byte.
    const uint32_t starts[] = {0x8000, 0x108000, 0x8000 + 600064, 0x8000 + 600064 + 1088};
    for (int i = 0; i < 4; ++i) {
        const Samples expected(source.begin(), source.begin() + (i < 2 ? 600000 : 1001));
        EXPECT_EQ(group.GetRecords()[i].start, starts[i]);
        EXPECT_GE(
            SignalToNoise(expected, DecodeWave(group.GetMemory(), group.GetRecords()[i], expected.size())),
            60);
    }
    EXPECT_FALSE(group.AddWave(EncodeOneShotWave(Samples(0x100000 - 0x8000)), {}));
}

TEST(WaveGroupWriter, TuningSurvivesTheRecordsCoarseUnits) {
    CWaveGroupWriter group;
    const uint16_t first = group.AddWave(EncodeOneShotWave({}), {}).value();
    for (const WaveTuning tuning : {WaveTuning{60, 5, 44100}, {60, -250.4, 22050}, {40, 1300, 11025}}) {
        const uint16_t sample = group.AddRetunedWave(first, tuning).value();
        const WaveRecord record = group.GetRecords()[sample];
        EXPECT_EQ(record.start, 0x8000u);
        // Both sides are a pitch in cents. The record holds the rate in hundreds of hertz, and
        // 11025 Hz kept as 110 is 3.9 cents off, which tune must absorb in its steps of 0.1.
        EXPECT_NEAR(
            (record.tune - 1024) * 0.1 - record.rootKey * 100 + 1200 * std::log2(record.sampleRate * 100),
            tuning.cents - tuning.rootKey * 100 + 1200 * std::log2(tuning.sampleRate), 0.051);
    }
    EXPECT_FALSE(group.AddRetunedWave(first, {127, -150, 44100}));
    EXPECT_FALSE(group.AddRetunedWave(first, {60, 0, 0}));
}

TEST(TestSoundSet, SineOfEachZoneIsInTuneWithItsRootKey) {
    CTestSoundSet sounds;
    for (const KeyZone& zone : sounds.Group().GetMaps()[CTestSoundSet::kSineWave - 1]) {
        const WaveRecord record = sounds.Group().GetRecords()[zone.sample];
        const double frequency = 440 * std::exp2((record.rootKey - 69) / 12.0);
        const Samples expected = Sample(44100, [=](double t) { return 0.5 * Sine(frequency, t); });
        EXPECT_GE(SignalToNoise(expected, DecodeWave(sounds.Group().GetMemory(), record, 44100)), 55);
        EXPECT_EQ(record.tune, 1024);
        EXPECT_EQ(record.sampleRate, 441);
    }
}

}  // namespace
}  // namespace tessavilan
