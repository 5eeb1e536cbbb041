// The sample reader and the renderer against a plain model that works one sample at a time.
#include <gmock/gmock.h>

#include <cmath>
#include <numeric>

#include "dsp/interpolation_table.h"
#include "support/slot_rig.h"

namespace tessavilan {
namespace {

// Decodes one sample per call by adding up scaled differences. Position, direction and sum carry
// over between calls, so samples can only be had in order.
class CModelDecoder {
public:
    CModelDecoder(std::span<const uint8_t> memory, const SlotSampleParams& wave)
        : m_memory(memory),
          m_mode(static_cast<int>(wave.loopMode)),
          m_position(m_mode == 6 ? wave.loopEnd : wave.start),
          m_end(m_mode == 6 ? wave.start : wave.loopEnd),
          m_length(wave.loopEnd - wave.loopStart) {}

    float Next() {
        // The first 32 KiB of each 1 MiB page hold the shifts, one byte for 32 samples: the low
        // half for the first 16, the high half for the rest. Position 48 uses the high half of
        // byte 1.
        const int shifts = m_memory[(m_position & ~0xFFFFF) | (m_position >> 5 & 0x7FFF)];
        const int shift = m_position & 16 ? shifts >> 4 : shifts & 15;
        // A shift of 10 adds the byte at full scale, and 0 adds it 10 bits lower. Above 10 the
        // difference turns negative and the mask wraps it, so that 11 moves the byte down by 31.
        m_sum += static_cast<int8_t>(m_memory[m_position]) * 0x1000000 >> ((10 - shift) & 31);

        // Runs down from the loop end to the start, then jumps up by the loop length.
        if (m_mode == 6) {
            m_position += m_position == m_end ? m_length : -1;
        } else if (m_mode != 1) {
            // Jumps from the loop end to the loop start, both of which are played.
            m_position += m_position == m_end ? -m_length : 1;
        } else if (m_position == (m_direction > 0 ? m_end : m_end - m_length)) {
            // Only the direction changes here, so the sample at each turning point is added twice.
            m_direction = -m_direction;
        } else {
            m_position += m_direction;
        }
        return static_cast<float>(static_cast<int32_t>(m_sum));
    }

private:
    std::span<const uint8_t> m_memory;
    int m_mode, m_position, m_end, m_length;
    int m_direction = 1;
    // Unsigned, so that the sum wraps around where a signed one would overflow.
    uint32_t m_sum = 0;
};

constexpr LoopMode kLoopModes[] = {LoopMode::Forward, LoopMode::Alternating, LoopMode::OneShot,
                                   LoopMode::Backward};

TEST(SampleReader, DecodesEveryLoopModeAndShift) {
    // Two pages, so that a wave can end on the memory's last byte or lie beyond the first head.
    std::vector<uint8_t> memory(1 << 20);
    const std::vector<uint8_t> page = MakeTestPage();
    memory.insert(memory.end(), page.begin(), page.end());
    constexpr int kFirst = (1 << 20) + kTestNoiseStart;
    constexpr int kLast = (2 << 20) - 1;
    // In turn: a long loop, a short one, a single sample, a loop that begins ahead of the start,
    // and a wave that ends on the last byte.
    constexpr std::array<int, 3> kSpans[] = {
        {kFirst + 5, kFirst + 700, kFirst + 3001}, {kFirst, kFirst + 32, kFirst + 63},
        {kFirst + 9, kFirst + 9, kFirst + 9},      {kFirst + 50, kFirst + 3, kFirst + 77},
        {kLast - 500, kLast - 40, kLast},
    };

    for (const LoopMode mode : kLoopModes) {
        for (const auto& [start, loopStart, loopEnd] : kSpans) {
            const SlotSampleParams wave{0, start, loopStart, loopEnd, mode};
            CModelDecoder model(memory, wave);
            CSampleReader::Ring ring{};
            CSampleReader reader;
            reader.SetRing(ring);
            ASSERT_TRUE(reader.Start(wave, memory));

            uint32_t index = 0;
            // The counts add up to 7,234, so the ring of 1024 is gone round seven times. They
            // include none at all and nearly a whole ring.
            for (const uint32_t count :
                 {1, 0, 130, 1013, 7, 900, 128, 128, 1013, 1013, 555, 1013, 1000, 333}) {
                // Asks for one sample more than is read below, so the reader must also cope with
                // being ahead.
                reader.Prefetch(index, count + 1);
                // The first four samples are repeated behind the ring, so that four neighbours can
                // be read from its last places without wrapping.
                ASSERT_TRUE(std::equal(ring.samples, ring.samples + 4, ring.samples + 1024));
                for (uint32_t n = 0; n < count; ++n, index = (index + 1) % 1024) {
                    ASSERT_EQ(ring.samples[index], model.Next())
                        << static_cast<int>(mode) << " from " << start;
                }
            }
        }
    }
}

// One oscillator in double precision, over the whole decoded wave instead of a ring.
class CModelVoice {
public:
    CModelVoice(std::span<const uint8_t> memory, const SlotSampleParams& wave)
        : m_decoder(memory, wave), m_preLoop(4096 * (wave.loopStart - wave.start)) {}

    // Returns the highest sample ahead of the gains.
    double AddBlock(const COscillator& voice, std::array<double, 4>* frames) {
        double peak = 0;
        for (int frame = 0; frame < 128; ++frame) {
            // Glides in a straight line over the block: frame 0 has the current value and frame
            // 127 is still 1/128 short of the target.
            const auto at = [&](float from, float to) {
                return from + (static_cast<double>(to) - from) * frame / 128;
            };
            const double x = Interpolate();
            // Both lines must test the same count, so the position moves first. The other way
            // round, the last frame ahead of the loop would already use the loop's step.
            m_position += m_preLoop > 0 ? voice.step : voice.loopStep;
            m_preLoop -= m_preLoop > 0 ? voice.step >> 3 : 0;

            const double f = at(voice.frequency.current, voice.frequency.target);
            // The order matters: the high output uses the new low and the old band, and the band
            // then takes up the new high. With a frequency of 0 neither state changes.
            m_low += f * m_band;
            const double high = x - m_low - at(voice.damping.current, voice.damping.target) * m_band;
            m_band += f * high;
            // Indexed by the filter type: 0 is the input itself, 4 adds low and high, and 5 and 6
            // give the low output like 1.
            const double outputs[] = {x, m_low, m_band, high, m_low + high, m_low, m_low};

            const double y = outputs[static_cast<int>(voice.filterType)] *
                             at(voice.amplitude.current, voice.amplitude.target);
            // Starts from 0 and keeps the sign, so a block that stays negative has a peak of 0.
            peak = std::max(peak, y);
            frames[frame][0] += y * at(voice.gains.left, voice.gainTargets.left);
            frames[frame][1] += y * at(voice.gains.right, voice.gainTargets.right);
            frames[frame][2] += y * at(voice.gains.reverbSend, voice.gainTargets.reverbSend);
            frames[frame][3] += y * at(voice.gains.chorusSend, voice.gainTargets.chorusSend);
        }
        return peak;
    }

private:
    double Interpolate() {
        const size_t index = m_position >> 15;
        // Decodes just far enough for the four samples needed, scaled from 32 bits to the range of
        // -1 to 1.
        while (m_samples.size() < index + 4) {
            m_samples.push_back(m_decoder.Next() * 0x1p-31);
        }
        // The position has 15 fraction bits, and the top seven choose one of 128 rows of four
        // weights. 0xC000 is sample 1.5: index 1, row 64.
        const float* weights = &kInterpolationTable[4 * (m_position >> 8 & 127)];
        return std::inner_product(weights, weights + 4, m_samples.begin() + index, 0.0);
    }

    CModelDecoder m_decoder;
    std::vector<double> m_samples;
    uint64_t m_position = 0;
    // Counts in eighths of the position's units, hence 4096 for a sample and the step shifted by
    // 3. It may end below 0.
    int64_t m_preLoop;
    double m_low = 0, m_band = 0;
};

// Part 1 has its equaliser on and part 2 a bus of its own; parts 0 and 3 share bus 0. That makes a group
// without filters, one of low-passes and two mixed ones, some of them short.
constexpr std::pair<int, int> kPartsAndFilters[] = {{0, 0}, {3, 1}, {1, 1}, {0, 2}, {2, 0}, {3, 3}, {1, 5},
                                                    {0, 4}, {2, 0}, {1, 6}, {3, 0}, {0, 1}, {1, 1}, {1, 1}};

void SetTargets(COscillator& voice, int number, int block) {
    // A fixed scatter over 0..1, different for each oscillator and each use.
    int use = 0;
    const auto scatter = [&] {
        return static_cast<float>(std::fmod((number * 31 + block * 7 + ++use) * 0.6180339, 1));
    };
    // Two extremes are fixed: 259328 moves 1,013 samples in a block of 128 frames, and 128 moves
    // only half a sample.
    voice.step = number == 5 ? 259328 : number == 6 ? 128 : static_cast<uint32_t>(5000 + 150000 * scatter());
    // Two voices in three change their step on entering the loop, so a switch at the wrong frame
    // shows.
    voice.loopStep = number % 3 == 0 ? voice.step : voice.step * 7 / 8;
    voice.amplitude.target = scatter();
    voice.frequency.target = voice.filterType == FilterType::Off ? 0 : scatter();
    voice.damping.target = voice.filterType == FilterType::Off ? 0 : 0.2f + 0.8f * scatter();
    // Odd blocks keep the gain targets of the block before, so no new change is asked for there.
    if (block % 2 == 0) {
        voice.gainTargets = {scatter(), scatter(), scatter(), scatter()};
    }
}

TEST(RendererKernel, MixesDifferentVoicesAsTheModelDoes) {
    CTestEnvironment environment;
    const std::vector<uint8_t> page = MakeTestPage();
    environment.SetString("ROM000", environment.Write("waves", page));
    CWaveStore store;
    CLevelMeters meters;
    COutputStage stage;
    CSseRenderer sse;
    C3DNowRenderer threeDNow;
    // The stage's SIMD form picks the renderer. The cast gives both choices the common base type,
    // so the reference binds to the object itself.
    CVoiceRenderer& renderer =
        stage.GetSimdForm() == SimdForm::Sse ? static_cast<CVoiceRenderer&>(sse) : threeDNow;
    // The renderer comes last because it is given the store and the stage, which have to be ready
    // by then.
    ASSERT_TRUE(store.Load(kProductKey, nullptr) && stage.Init(44100, meters) &&
                renderer.Init(store, stage, meters));
    stage.SetPartBus(2, 3);

    std::vector<CModelVoice> models;
    // Spreads the 14 voices 75 apart, from oscillator 48 up to the very last, 1023.
    const auto indexOf = [](int number) { return 1023 - 75 * (13 - number); };
    for (const auto& [part, filter] : kPartsAndFilters) {
        const int number = std::ssize(models);
        const int start = kTestNoiseStart + 5003 * number;
        const SlotSampleParams wave{0, start, start + 211 * number, start + 3000, kLoopModes[number % 4]};
        const int index = indexOf(number);
        ASSERT_TRUE(store.GetReader(index).Start(wave, page));
        // One bit for each oscillator, eight to a byte: 1023 is bit 7 of byte 127.
        store.GetActiveMask(index / 8) |= 1 << index % 8;
        COscillator& voice = store.GetOscillator(index);
        voice.part = part;
        voice.filterType = static_cast<FilterType>(filter);
        voice.preLoopCount = 4096 * (wave.loopStart - wave.start);
        models.emplace_back(page, wave);
    }

    for (int block = 0; block < 40; ++block) {
        std::array<double, 4> expected[3][128] = {};
        double leftPeaks[4] = {}, rightPeaks[4] = {};
        for (int number = 0; number < std::ssize(models); ++number) {
            COscillator& voice = store.GetOscillator(indexOf(number));
            SetTargets(voice, number, block);
            // The model reads the oscillator before the renderer runs, so both work from the same
            // current values and targets. Part % 3 puts parts 0 and 3 together.
            const double peak = models[number].AddBlock(voice, expected[voice.part % 3]);
            leftPeaks[voice.part] += peak * voice.gainTargets.left;
            rightPeaks[voice.part] += peak * voice.gainTargets.right;
        }
        renderer.Prefetch();
        // Bit 1 marks part 1 as equalised, which sends it to its own buffer.
        renderer.Render(1 << 1);

        const MixBlock buffers[] = {stage.GetBus(0), stage.GetPartBuffer(1), stage.GetPartBuffer(2)};
        for (int buffer = 0; buffer < 3; ++buffer) {
            for (int frame = 0; frame < 128; ++frame) {
                // The frame's four floats are left, right, reverb send and chorus send, in the
                // model's order.
                const auto lanes = std::bit_cast<std::array<float, 4>>(buffers[buffer][frame]);
                for (int lane = 0; lane < 4; ++lane) {
                    ASSERT_NEAR(lanes[lane], expected[buffer][frame][lane], 5e-5)
                        << "block " << block << ", buffer " << buffer << ", frame " << frame;
                }
            }
        }
        for (int part = 0; part < 4; ++part) {
            // Parts on the shared bus are metered here, as the louder side of their voices' summed
            // peaks. Parts with a buffer of their own leave the meter at 0 and are reported as
            // sounded instead.
            const bool shared = part % 3 == 0;
            ASSERT_NEAR(meters.TakePart(part), shared ? std::max(leftPeaks[part], rightPeaks[part]) : 0,
                        5e-5);
            ASSERT_EQ(renderer.GetPartSounded()[part], !shared);
        }
    }
}

}  // namespace
}  // namespace tessavilan
