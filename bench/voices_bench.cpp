// An iteration is one block. Where voices play, a frame is that of one wave.
#include "dsp/voice_kernel.h"
#include "frame_counter.h"
#include "support/slot_rig.h"

namespace tessavilan {
namespace {

// A second of sound that loops, elsewhere in the page for each number.
SlotSampleParams MakeLongWave(int number, LoopMode mode = LoopMode::Forward) {
    // Waves overlap, since each starts only 7001 frames after the last. Number 127 begins 889127
    // frames in and needs 44100 more, so the page must reach that far for the largest case below.
    const int start = kTestNoiseStart + 7001 * number;
    return {.start = start, .loopStart = start + 4100, .loopEnd = start + 44100, .loopMode = mode};
}

void Decode(benchmark::State& state, LoopMode mode) {
    const std::vector<uint8_t> page = MakeTestPage();
    CSampleReader::Ring ring{};
    CSampleReader reader;
    reader.SetRing(ring);
    if (!reader.Start(MakeLongWave(0, mode), page)) {
        // The function runs on, but after an error the loop over the state makes no pass, so a
        // reader that failed to start is not asked for frames.
        state.SkipWithError("the wave lies outside the page");
    }
    uint32_t index = 0;
    for (auto _ : state) {
        // Each request is one frame longer than the advance, so neighbouring requests share a
        // frame. The index wraps at the ring's size.
        reader.Prefetch(index, kBlockFrames + 1);
        index = (index + kBlockFrames) % CSampleReader::kRingSize;
    }
    ReportFrames(state, kBlockFrames);
}

BENCHMARK_CAPTURE(Decode, Forward, LoopMode::Forward);
BENCHMARK_CAPTURE(Decode, Backward, LoopMode::Backward);

// Times the kernel alone: no reader is started, and all voices of the group share one ring filled
// with a constant.
void Group(benchmark::State& state, FilterType filter, bool gainsMove) {
    CSampleReader::Ring ring{};
    std::ranges::fill(ring.samples, 1e9f);
    COscillator oscillators[kGroupSize];
    VoiceGroup group;
    for (int k = 0; k < kGroupSize; ++k) {
        // The steps differ from voice to voice, 30011, 31788, 33565 and so on, so the lanes do not
        // move in unison.
        oscillators[k].loopStep = 30011 + 1777 * k;
        oscillators[k].filterType = filter;
        oscillators[k].frequency.Jump(0.3f);
        oscillators[k].damping.Jump(1.0f);
        oscillators[k].amplitude.Jump(0.5f);
        oscillators[k].gainTargets.left = gainsMove ? 1.0f : 0.0f;
        group.oscillators[k] = &oscillators[k];
        group.rings[k] = ring.samples;
    }
    MixFrame block[kBlockFrames];
    for (auto _ : state) {
        // The form is named rather than chosen by the processor, so every case runs the same kind
        // of kernel.
        RunKernel(SimdForm::Sse, [&]<class Lanes>() {
            // Keeps the compiler from dropping a result that nothing else reads.
            benchmark::DoNotOptimize(RenderGroup<Lanes>(group, kGroupSize, block));
        });
    }
    // A frame counts once for each voice, which makes the figure comparable with that of Engine.
    ReportFrames(state, kGroupSize * kBlockFrames);
}

BENCHMARK_CAPTURE(Group, Unfiltered, FilterType::Off, false);
BENCHMARK_CAPTURE(Group, LowPass, FilterType::LowPass, false);
BENCHMARK_CAPTURE(Group, LowPassPanning, FilterType::LowPass, true);
BENCHMARK_CAPTURE(Group, BandRejectPanning, FilterType::BandReject, true);

void Output(benchmark::State& state, int hostRate, bool lightLoad) {
    CLevelMeters meters;
    COutputStage stage;
    stage.Init(hostRate, meters);
    stage.SetLightLoad(lightLoad);
    float fifo[2 * COutputStage::GetFifoFrames()];
    for (auto _ : state) {
        // Each pass writes one block and then moves the phase on, so the passes do not all repeat
        // the same position.
        stage.OutputBus(fifo, 0);
        stage.AdvancePhase();
    }
    ReportFrames(state, stage.GetOutputFrames());
}

// Copy and Resampled have the same host rate and differ only in the light load, which must
// therefore be set for the latter to take its own path.
BENCHMARK_CAPTURE(Output, Copy, 44100, false);
BENCHMARK_CAPTURE(Output, Doubled, 96000, false);
BENCHMARK_CAPTURE(Output, Resampled, 44100, true);

void Meters(benchmark::State& state) {
    CLevelMeters meters;
    COutputStage stage;
    stage.Init(44100, meters);
    for (auto _ : state) {
        // The stage has been set up but has rendered nothing, so this is the cost of the meters
        // without any sound.
        stage.UpdateMeters(false);
    }
    ReportFrames(state, kBlockFrames);
}

BENCHMARK(Meters);

// Notes of one filtered wave with vibrato, the dearest case for the slots, with or without the two effects.
void Engine(benchmark::State& state, int waves, float send) {
    CSlotRig rig;
    for (int slot = 0; slot < waves; ++slot) {
        SlotLayerParams layer = MakePlainLayer(MakeLongWave(slot));
        // Gives 25 pitches in steps of 100: slot 0 has -1200, slot 12 has 0, slot 24 has 1200, and
        // slot 25 starts over.
        layer.pitchOffset = 100.0f * static_cast<float>(slot % 25 - 12);
        layer.filterType = FilterType::LowPass;
        layer.cutoff = 11000;
        layer.lfos[0] = {.settings = {.period = 0.2f}, .pitchDepth = 20};
        layer.reverbSend = layer.chorusSend = send;
        // The waves loop and are not released, so the load stays the same however many iterations
        // run.
        rig.Start(slot, layer, slot % kMixPartCount);
    }
    float fifos[kBusCount][2 * COutputStage::GetFifoFrames()];
    for (auto _ : state) {
        rig.Dsp().RenderBlock({fifos[0], fifos[1], fifos[2], fifos[3]});
    }
    // With no waves, a block still counts as the frames of one, or the silent case would report
    // none.
    ReportFrames(state, std::max(waves, 1) * kBlockFrames);
}

BENCHMARK_CAPTURE(Engine, Silent, 0, 0.0f);
BENCHMARK_CAPTURE(Engine, 48Waves, 48, 0.3f);
BENCHMARK_CAPTURE(Engine, 128Waves, 128, 0.3f);
BENCHMARK_CAPTURE(Engine, 128WavesDry, 128, 0.0f);

}  // namespace
}  // namespace tessavilan
