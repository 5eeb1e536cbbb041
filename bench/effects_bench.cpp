/*
 * Times the chorus, the reverb and the part equaliser block by block with Google Benchmark.
 * SendEffect serves both send effects: it fills bus 0 of an output stage and runs the unit on it,
 * with the input chosen by each capture. PartEq fills the part buffers once and then times the
 * equaliser alone. Both tell ReportFrames how many frames an iteration covers, so that the figures
 * compare per frame.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>

#include "dsp/effects/chorus_unit.h"
#include "dsp/effects/part_eq.h"
#include "dsp/effects/reverb_unit.h"
#include "dsp/output_stage.h"
#include "frame_counter.h"

namespace tessavilan {
namespace {

using Block = std::array<MixFrame, kBlockFrames>;

// The generator keeps its default seed, so each call returns the same samples and runs can be
// compared.
Block Noise() {
    std::mt19937 random;
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
    Block block;
    std::generate(block.begin(), block.end(), [&] {
        return MixFrame{noise(random), noise(random), noise(random), noise(random)};
    });
    return block;
}

enum class Input {
    Noise,
    Silence,  // The unit rests.
    Fade,     // A block of noise, then silence until the tail has died, over and over.
};

// Each iteration is one block, and includes filling the bus.
template <class Unit>
void SendEffect(benchmark::State& state, int type, Input input) {
    CLevelMeters meters;
    COutputStage stage;
    stage.Init(44100, meters);
    const auto unit = std::make_unique<Unit>();
    unit->Init(&stage);
    unit->SetType(type);

    constexpr int kFadeBlocks = 4096;
    const Block noise = Noise(), silence{};
    int block = 0;
    for (auto _ : state) {
        // Only Fade advances the count, since the || and && stop early for the other inputs. Noise
        // then sounds in iterations 4, 4100, 8196 and so on, with 4095 silent blocks between.
        const bool sounds = input == Input::Noise || (input == Input::Fade && ++block % kFadeBlocks == 4);
        // Both arms are const Blocks, so the choice yields a reference and copies no block before
        // copy_n does.
        std::copy_n((sounds ? noise : silence).begin(), kBlockFrames, stage.GetBus(0).begin());
        unit->Process();
    }
    ReportFrames(state, kBlockFrames);
}

// The macro reports the function under the name written here, so these short names give rows such
// as Chorus/Delay.
constexpr auto Chorus = SendEffect<CChorusUnit>;
constexpr auto Reverb = SendEffect<CReverbUnit>;

BENCHMARK_CAPTURE(Chorus, Chorus, kChorusTypeChorus, Input::Noise);
BENCHMARK_CAPTURE(Chorus, Delay, kChorusTypeDelay, Input::Noise);
BENCHMARK_CAPTURE(Chorus, DelayFading, kChorusTypeDelay, Input::Fade);
BENCHMARK_CAPTURE(Chorus, Silent, kChorusTypeChorus, Input::Silence);
BENCHMARK_CAPTURE(Reverb, Type1, kReverbType1, Input::Noise);
BENCHMARK_CAPTURE(Reverb, Type2, kReverbType2, Input::Noise);
BENCHMARK_CAPTURE(Reverb, Type3, kReverbType3, Input::Noise);
BENCHMARK_CAPTURE(Reverb, Type4, kReverbType4, Input::Noise);
BENCHMARK_CAPTURE(Reverb, Type3Fading, kReverbType3, Input::Fade);
BENCHMARK_CAPTURE(Reverb, Silent, kReverbType3, Input::Silence);

// All 16 parts; the time is that of one part's frame.
void PartEq(benchmark::State& state, bool sounding, bool on) {
    CLevelMeters meters;
    COutputStage stage;
    stage.Init(44100, meters);
    std::array<bool, kMixPartCount> sounded;
    sounded.fill(sounding);
    CPartEq eq;
    eq.Init(44100, sounded.data(), stage, meters);
    for (int part = 0; part < kMixPartCount; ++part) {
        // The temporary block lives until the end of the statement, so its iterator stays good for
        // the copy. All the parts get the same samples.
        std::copy_n(Noise().begin(), kBlockFrames, stage.GetPartBuffer(part).begin());
        eq.SetSwitch(part, on);
        // The gain is moved off flat in all three captures, so On and Off differ only in the
        // switch.
        eq.SetMidGain(part, CPartEq::kFlatGain + 6);
    }
    for (auto _ : state) {
        eq.Process();
    }
    ReportFrames(state, kMixPartCount * kBlockFrames);
}

BENCHMARK_CAPTURE(PartEq, On, true, true);
BENCHMARK_CAPTURE(PartEq, Off, true, false);
BENCHMARK_CAPTURE(PartEq, Silent, false, true);

}  // namespace
}  // namespace tessavilan
