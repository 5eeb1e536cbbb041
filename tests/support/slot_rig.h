#pragma once

#include <memory>
#include <vector>

#include "dsp/dsp_engine.h"
#include "dsp/voice_owner.h"
#include "support/test_environment.h"

namespace tessavilan {

// The waves of MakeTestPage, each at half of full scale.
inline constexpr double kTestWaveLevel = 0.5;
inline constexpr int kTestSinePeriod = 100;  // samples

// Twenty cycles, of which the last ten loop.
inline constexpr SlotSampleParams kTestSine{.start = 40003, .loopStart = 41003, .loopEnd = 42002};

// A constant, so that what is rendered is the gain itself.
inline constexpr SlotSampleParams kTestLevel{.start = 50000, .loopStart = 50001, .loopEnd = 50100};

// The rest of the page is random deltas at random shifts, which run through the whole range and wrap.
inline constexpr int kTestNoiseStart = 65536;

// One page of wave memory.
std::vector<uint8_t> MakeTestPage();

// One layer, hard left and unfiltered, that is at full level at once and stays there until it is released.
SlotLayerParams MakePlainLayer(const SlotSampleParams& sample);

// The pitch offset at which the test sine has a frequency.
float GetCentsForSine(double frequency, int internalRate);

// An open DSP engine over the test page, whose slots a test drives by events.
class CSlotRig final : CVoiceOwner {
public:
    explicit CSlotRig(int hostRate = 44100, int cpuFlags = GetCpuSimdFlags());

    CDspEngine& Dsp() { return *m_dsp; }

    // Fill the slot's pending set, the second with a melodic note of one layer, and post a start.
    void Start(int slot, const SlotParamSet& set);
    void Start(int slot, const SlotLayerParams& layer, int part = 0);

    // Interleaved stereo of one bus, or its left side alone.
    std::vector<float> Render(int blocks, int bus = 0);
    std::vector<float> RenderLeft(int blocks);

    // The left side at the first frame of each block, relative to the test waves' level.
    std::vector<float> RenderGains(int blocks);

    // The voices whose slots have reported their silence.
    const std::vector<int>& GetResets() const { return m_resets; }

private:
    void ResetVoice(int voice) override { m_resets.push_back(voice); }

    CTestEnvironment m_environment;
    std::unique_ptr<CDspEngine> m_dsp;
    std::vector<int> m_resets;
};

}  // namespace tessavilan
