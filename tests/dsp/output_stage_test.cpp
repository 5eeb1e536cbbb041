/*
 * Drives the output stage block by block and compares its audio and meters with values worked out
 * from the frames put in. The tests write frames straight into the mix buses, route parts to a bus
 * so that it counts as in use, and then read it as interleaved stereo or update the meters. The
 * gain and the resampling phase carry over from one block to the next, so the order of calls
 * within a test decides what is expected.
 */
#include "dsp/output_stage.h"

#include <gmock/gmock.h>

#include <cmath>

namespace tessavilan {
namespace {

using testing::Each;

class OutputStageKernel : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running on a stage that was not set up.
    void SetUp() override { ASSERT_TRUE(m_stage.Init(44100, m_meters)); }

    void Fill(int bus, MixFrame frame) { std::ranges::fill(m_stage.GetBus(bus), frame); }

    // Of exactly the promised size, so that a frame too many shows under the address sanitizer.
    std::vector<float> Output(int bus) {
        // The frame count is asked for anew for each block, as it can vary when resampling. A
        // sample left unwritten stays NAN and fails any comparison.
        std::vector<float> audio(2 * m_stage.GetOutputFrames(), NAN);
        m_stage.OutputBus(audio.data(), bus);
        return audio;
    }

    // Declared ahead of the stage, which is given the meters in Init, so that they are destroyed
    // after it.
    CLevelMeters m_meters;
    COutputStage m_stage;
};

TEST_F(OutputStageKernel, CopiesOrDoublesFramesUnderAGainThatGlidesForOneBlock) {
    for (int frame = 0; frame < 128; ++frame) {
        m_stage.GetBus(3)[frame] = {1.0f + frame, -2.0f * frame, 9, 9};
    }
    m_stage.SetPartBus(15, 3);

    // The first block glides from the initial gain of 1 to 0.5, the second holds 0.5, and the
    // third glides again with each frame written twice.
    const struct {
        int rate, repeats;
        float from, to;
    } blocks[] = {{44100, 1, 1, 0.5}, {48000, 1, 0.5, 0.5}, {96000, 2, 0.5, 0.75}};
    for (const auto& block : blocks) {
        ASSERT_TRUE(m_stage.SetHostRate(block.rate));
        // A refused rate must leave the one before in force; the frame count checked below shows
        // it.
        EXPECT_FALSE(m_stage.SetHostRate(32000));
        m_stage.SetMasterGain(block.to);
        const std::vector<float> audio = Output(3);
        ASSERT_EQ(std::ssize(audio), 2 * 128 * block.repeats);
        for (int hostFrame = 0; hostFrame < 128 * block.repeats; ++hostFrame) {
            const int frame = hostFrame / block.repeats;
            // Both copies of a doubled frame get the same gain. In the first block, frame 64 gets
            // 1 - 0.5 * 64 / 128 = 0.75.
            const float gain = block.from + (block.to - block.from) * frame / 128;
            ASSERT_FLOAT_EQ(audio[2 * hostFrame], (1 + frame) * gain);
            ASSERT_FLOAT_EQ(audio[2 * hostFrame + 1], -2 * frame * gain);
        }
    }
}

// Linear interpolation of a line is that line, so each host frame tells the position that it was read at.
TEST_F(OutputStageKernel, LightLoadResamplesWithoutGapOrOverrun) {
    m_stage.SetLightLoad(true);
    m_stage.SetPartBus(0, 3);
    // Bus 0 has no part 0 any more; if it were read by mistake, NAN would spread into the audio.
    Fill(0, {NAN, NAN});

    // The rate changes while the phase is large for the next one.
    for (const int rate : {44100, 96000, 48000}) {
        m_stage.SetHostRate(rate);
        constexpr int kBlocks = 52;
        int hostFrames = 0;
        for (int block = 0; block < kBlocks; ++block) {
            for (int frame = 0; frame < 128; ++frame) {
                // Positions count from 1 again at each rate, so the first host frame at 96,000 Hz
                // must read 1/3, between 0 and 1. That needs the old phase and last frame cleared
                // by the change.
                const auto position = static_cast<float>(128 * block + frame + 1);
                m_stage.GetBus(3)[frame] = {position, -position};
            }
            const std::vector<float> audio = Output(3);
            m_stage.AdvancePhase();
            for (size_t index = 0; index < audio.size(); index += 2) {
                ASSERT_NEAR(audio[index], ++hostFrames * 32000.0 / rate, 3e-3) << rate;
                ASSERT_EQ(audio[index + 1], -audio[index]);
            }
        }
        // At 44,100 Hz, 6,656 frames make 9,172.8, of which 9,172 are out; single blocks give 176
        // or 177.
        EXPECT_EQ(hostFrames, kBlocks * 128 * rate / 32000);
    }
}

TEST_F(OutputStageKernel, ABusThatNoPartReachesIsSilent) {
    Fill(2, {1, 1});
    EXPECT_THAT(Output(2), Each(0));
    // Buses run from 0 to 3 and parts from 0 to 15, so both calls are just out of range.
    EXPECT_FALSE(m_stage.SetPartBus(0, 4));
    EXPECT_FALSE(m_stage.SetPartBus(16, 2));

    EXPECT_TRUE(m_stage.SetPartBus(0, 2));
    EXPECT_THAT(Output(2), Each(1));
    m_stage.SetMultiOutput(false);
    EXPECT_THAT(Output(2), Each(0));
}

TEST_F(OutputStageKernel, MetersShowTheSignedSumOfTheBusesInUse) {
    Fill(0, {1, -8, 0.25, 0.75});
    Fill(1, {2, 4, 9, 9});
    Fill(2, {100, 100, 9, 9});
    m_stage.GetBus(0)[1].left = 1000;  // odd frames are not looked at
    m_stage.SetMasterGain(0.5);
    // With all parts on bus 1, bus 0 counts only while the audition plays, and bus 2 not at all.
    for (int part = 0; part < 16; ++part) {
        m_stage.SetPartBus(part, 1);
    }
    const auto measure = [&](bool auditionPlaying) {
        m_stage.UpdateMeters(auditionPlaying);
        return std::vector{m_meters.TakeOutput(OutputMeter::Left), m_meters.TakeOutput(OutputMeter::Right),
                           m_meters.TakeOutput(OutputMeter::ReverbSend),
                           m_meters.TakeOutput(OutputMeter::ChorusSend)};
    };

    EXPECT_THAT(measure(false), testing::ElementsAre(1, 2, 0, 0));
    // Left is (1 + 2) * 0.5. Right is (-8 + 4) * 0.5, which is negative and shows as 0. The sends
    // come from bus 0 alone, without the master gain.
    EXPECT_THAT(measure(true), testing::ElementsAre(1.5, 0, 0.25, 0.75));
    m_stage.SetMultiOutput(false);
    EXPECT_THAT(measure(false), testing::ElementsAre(0.5, 0, 0.25, 0.75));
}

}  // namespace
}  // namespace tessavilan
