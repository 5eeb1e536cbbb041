/*
 * Runs the whole engine through a rig and checks what a host can notice: refused rates, routing,
 * calls to the render client, heap use, floating-point state and thread behaviour. A test usually
 * starts voices in slots, renders whole blocks and measures a bus, with a mock client where the
 * order of calls matters. The kernel tests at the end render one rich scene with either SIMD form
 * and demand identical samples.
 */
#include <gmock/gmock.h>
#include <xmmintrin.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "dsp/render_client.h"
#include "support/allocation_watch.h"
#include "support/audio_measures.h"
#include "support/slot_rig.h"

namespace tessavilan {
namespace {

using testing::ElementsAre;

struct CClientMock final : CRenderClient {
    MOCK_METHOD(void, PlayPhraseBlock, (int), (override));
    MOCK_METHOD(void, MixAuditionBlock, (MixBlock), (override));
    MOCK_METHOD(bool, IsAuditionPlaying, (), (const, override));
    MOCK_METHOD(void, SilenceAllParts, (), (override));
    MOCK_METHOD(void, OnInternalRateChanged, (int), (override));
};

TEST(DspEngine, RefusesToOpenWithoutSimdOrAtAnUnknownRate) {
    CTestEnvironment environment;
    environment.SetString("BaseDataFile", "");
    EXPECT_FALSE(std::make_unique<CDspEngine>(0)->Open(44100, kProductKey, nullptr));
    // 32000 is refused as a host rate although the engine can run at it internally. This refusal
    // adds no error message, so the list below holds just the one about the processor.
    EXPECT_FALSE(std::make_unique<CDspEngine>()->Open(32000, kProductKey, nullptr));
    EXPECT_THAT(environment.TakeErrors(),
                ElementsAre("Not Support CPU. {51CC6594-39D4-4015-B46C-AC1FB5191DE7}"));
    EXPECT_TRUE(std::make_unique<CDspEngine>()->Open(96000, kProductKey, nullptr));
}

TEST(DspEngine, OnlyARealChangeOfRateReachesClocksAndClient) {
    CSlotRig rig;
    CDspEngine& dsp = rig.Dsp();
    CLfoClock& clock = dsp.GetLfoClock(15, 3, 1);
    clock.SetPeriod(2);
    rig.Render(3);
    CClientMock client;
    dsp.SetRenderClient(&client);
    const testing::InSequence inOrder;

    // Each expectation allows one call, in this order. The refused rates, the repeated rate and
    // the second switch to light load would break it if they reached the client.
    EXPECT_CALL(client, OnInternalRateChanged(48000));
    EXPECT_CALL(client, SilenceAllParts());
    EXPECT_CALL(client, OnInternalRateChanged(32000));

    EXPECT_FALSE(dsp.SetHostSampleRate(44100));
    EXPECT_FALSE(dsp.SetHostSampleRate(22050));
    // One block of 128 frames moves the phase by 128 * 2^32 / (2 * 44100), cut to 6233059, and
    // three blocks have passed. The division comes before the multiplication, as the cut happens
    // once for each block.
    EXPECT_EQ(clock.GetPhase(), 3 * ((uint64_t{128} << 32) / (2 * 44100)));
    EXPECT_TRUE(dsp.SetHostSampleRate(96000));
    dsp.SetLightLoadMode(true);
    dsp.SetLightLoadMode(true);

    dsp.SetRenderClient(nullptr);
    rig.Render(1);
    // The phase has started again from 0 and moved by one block at 32000 Hz, while the block
    // counter runs on through the changes: 3 + 1 = 4.
    EXPECT_EQ(clock.GetPhase(), (uint64_t{128} << 32) / (2 * 32000));
    EXPECT_EQ(dsp.GetBlockCounter(), 4u);
}

TEST(DspEngine, ThePlayersAreHeardInTheSameBlock) {
    CSlotRig rig(96000);
    CClientMock client;
    rig.Dsp().SetRenderClient(&client);
    EXPECT_CALL(client, PlayPhraseBlock(256)).WillOnce([&] { rig.Start(0, MakePlainLayer(kTestLevel)); });
    EXPECT_CALL(client, MixAuditionBlock).WillOnce([](MixBlock bus) { bus[0].left += 2; });
    EXPECT_CALL(client, IsAuditionPlaying).WillOnce(testing::Return(true));

    float buffer[2 * 256];
    rig.Dsp().ProcessBlock(buffer);
    // Samples are interleaved, so this is the left one of the second host frame. It holds both the
    // voice started during the block and the 2 added to the bus.
    EXPECT_NEAR(buffer[2], 2 + kTestWaveLevel, 1e-3);
    EXPECT_EQ(rig.Dsp().GetMeters().TakeOutput(OutputMeter::Left), buffer[0]);
}

TEST(DspEngine, APartReachesItsBusWithOrWithoutTheEqualiser) {
    CSlotRig rig;
    COutputStage& stage = rig.Dsp().GetOutputStage();
    const auto levelOn = [&](int bus) { return MeasurePeak(rig.Render(1, bus)) / kTestWaveLevel; };
    rig.Start(0, MakePlainLayer(kTestLevel), 4);

    stage.SetPartBus(4, 2);
    EXPECT_NEAR(levelOn(2), 1, 1e-3);
    EXPECT_EQ(levelOn(0), 0);
    stage.SetMultiOutput(false);
    EXPECT_NEAR(levelOn(0), 1, 1e-3);

    rig.Dsp().GetPartEq().SetSwitch(4, true);
    // Setting 15 is flat and each step is a decibel, so 9 gives -6 dB. The blocks rendered next
    // let the filter settle before the level is measured.
    rig.Dsp().GetPartEq().SetLowGain(4, 15 - 6);
    rig.Render(20);
    EXPECT_NEAR(ToDecibels(levelOn(0)), -6, 0.1);
}

TEST(DspEngine, RateChangesFromAnotherThreadNeverSplitABlock) {
    CSlotRig rig;
    rig.Start(0, MakePlainLayer(kTestLevel));
    std::atomic<bool> done = false;
    // Declared last, the thread is joined before the flag and the rig that it uses are destroyed.
    const std::jthread host([&] {
        for (int change = 0; change < 300; ++change) {
            rig.Dsp().SetHostSampleRate(change % 3 == 0 ? 96000 : 44100);
            rig.Dsp().SetLightLoadMode(change % 2 == 0);
            rig.Dsp().GetActiveVoiceCount(false);
            std::this_thread::yield();
        }
        done = true;
    });
    do {
        // The last frame is there only if the copy wrote as many as were counted.
        EXPECT_NEAR(rig.RenderLeft(1).back(), kTestWaveLevel, 1e-3);
    } while (!done);
}

TEST(DspEngine, NothingIsAllocatedAfterOpen) {
    CSlotRig rig;
    float fifo[2 * COutputStage::GetFifoFrames()];
    const auto play = [&] {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            rig.Start(slot, MakePlainLayer(kTestSine), slot % 16);
            // The mode changes after every fourth slot, so changes of the internal rate are
            // covered by the count as well.
            rig.Dsp().SetLightLoadMode(slot % 8 < 4);
            rig.Dsp().RenderBlock({fifo, fifo, fifo, fifo});
        }
    };
    EXPECT_EQ(CountHeapCalls(play), 0);
    EXPECT_EQ(rig.Dsp().GetActiveVoiceCount(false), kSlotCount);
}

// Voices of every filter type through the equaliser, both effects and, for half of it, the resampler.
std::vector<float> RenderEverything(int cpuFlags) {
    CSlotRig rig(48000, cpuFlags);
    rig.Dsp().GetPartEq().SetSwitch(1, true);
    rig.Dsp().GetPartEq().SetMidGain(1, 25);
    rig.Dsp().GetOutputStage().SetMasterGain(0.7f);
    // Fourteen slots give each of the seven filter types two voices. Odd slots play on part 1, the
    // one with the equaliser on.
    for (int slot = 0; slot < 14; ++slot) {
        SlotLayerParams layer = MakePlainLayer(kTestSine);
        layer.pitchOffset = 317.0f * slot - 1500;
        layer.pan = static_cast<int16_t>(4000 * slot - 26000);
        layer.reverbSend = layer.chorusSend = 0.05f * slot;
        layer.filterType = static_cast<FilterType>(slot % 7);
        layer.cutoff = 8000;
        layer.resonance = static_cast<uint8_t>(5 * slot);
        layer.lfos[0] = {{.period = 0.1f}, 30, 900, 0.3f, slot < 6 ? 9000.0f : 0.0f};
        rig.Start(slot, layer, slot % 2);
    }
    std::vector<float> audio = rig.Render(60);
    // Light load drops the internal rate to 32000 while the host stays at 48000, which brings in
    // the resampler.
    rig.Dsp().SetLightLoadMode(true);
    std::ranges::copy(rig.Render(60), std::back_inserter(audio));
    return audio;
}

TEST(DspEngineKernel, TheHostsFloatingPointSettingsAreLeftAsTheyWere) {
    CSlotRig rig;
    SlotLayerParams layer = MakePlainLayer(kTestSine);
    layer.filterType = FilterType::LowPass;
    layer.reverbSend = layer.chorusSend = 1;
    rig.Start(0, layer);

    // Rounding upward, and a trap for the inexact results that any block has.
    const unsigned usual = _mm_getcsr();
    // If the engine calculated with these settings, the first inexact result would raise a
    // floating-point exception. It has to install its own and put these back, with no sticky
    // exception flags left over.
    const unsigned hosts = (_MM_MASK_MASK & ~_MM_MASK_INEXACT) | _MM_ROUND_UP;
    _mm_setcsr(hosts);
    rig.Render(5);
    const unsigned after = _mm_getcsr();
    _mm_setcsr(usual);
    EXPECT_EQ(after, hosts);

    // In the MMX state this would overflow the x87 stack.
    volatile long double three = 3;
    // The volatile operand forces the multiplication to happen at run time.
    EXPECT_EQ(three * three, 9);
}

TEST(DspEngineKernel, SseAnd3DNowAgreeToTheBit) {
    if ((GetCpuSimdFlags() & kCpuHas3DNow) == 0) {
        // With the variable set, a missing 3DNow! is a failure, so a run meant for the emulator
        // cannot pass by skipping.
        ASSERT_EQ(std::getenv("TESSAVILAN_EXPECT_3DNOW"), nullptr);
        GTEST_SKIP() << "this processor has no 3DNow!; dsp.KernelsUnder3DNow runs the test in an emulator";
    }
    const std::vector<float> sse = RenderEverything(kCpuUseSse);
    // Two silent renders would also be equal, so the sound must be there first.
    EXPECT_GT(MeasurePeak(sse), 0.5);
    EXPECT_EQ(MeasureDifference(sse, RenderEverything(kCpuHas3DNow)), 0);
}

}  // namespace
}  // namespace tessavilan
