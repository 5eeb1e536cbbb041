#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "dsp/effects/chorus_unit.h"
#include "dsp/effects/reverb_unit.h"
#include "dsp/output_stage.h"

namespace tessavilan {

using Frames = std::vector<MixFrame>;

// An output stage at one of the internal rates.
struct StageRig {
    CLevelMeters meters;
    COutputStage stage;

    explicit StageRig(int rate, SimdForm form = SelectSimdForm(GetCpuSimdFlags())) : stage(form) {
        EXPECT_TRUE(stage.Init(rate == 32000 ? 44100 : rate, meters));
        stage.SetLightLoad(rate == 32000);
    }
};

// Both send effects on a stage.
struct EffectRig : StageRig {
    std::unique_ptr<CChorusUnit> chorus = std::make_unique<CChorusUnit>();
    std::unique_ptr<CReverbUnit> reverb = std::make_unique<CReverbUnit>();

    explicit EffectRig(int rate = 48000, SimdForm form = SelectSimdForm(GetCpuSimdFlags()))
        : StageRig(rate, form) {
        chorus->Init(&stage);
        reverb->Init(&stage);
    }

    // Whole blocks through one unit.
    Frames Play(CSendEffect& unit, Frames frames) {
        const MixBlock bus = stage.GetBus(0);
        for (auto block = frames.begin(); block != frames.end(); block += kBlockFrames) {
            std::copy_n(block, kBlockFrames, bus.begin());
            unit.Process();
            std::copy(bus.begin(), bus.end(), block);
        }
        return frames;
    }

    // Selects a type at full level, and plays silence until the restart is over.
    void Start(int type, const EffectParamBlock& params, CChorusUnit& unit) {
        unit.SetType(type);
        unit.SetParameterBlock(params);
        Play(unit, Frames(3 * kBlockFrames));
    }
    void Start(int type, const EffectParamBlock& params, CReverbUnit& unit) {
        unit.SetType(type);
        unit.SetLevel(127);
        unit.SetPendingParameters(params, kAllEffectFields);
        Play(unit, Frames(3 * kBlockFrames));
    }
};

// Noise of full scale in both sends.
inline Frames NoisySends(int blocks, unsigned seed = 1) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> noise(-1, 1);
    Frames frames(blocks * kBlockFrames);
    for (MixFrame& frame : frames) {
        frame.reverbSend = noise(random);
        frame.chorusSend = noise(random);
    }
    return frames;
}

// The largest difference in any lane; infinite when there is a NaN.
inline double Distance(const Frames& a, const Frames& b) {
    double distance = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        for (auto lane : {&MixFrame::left, &MixFrame::right, &MixFrame::reverbSend, &MixFrame::chorusSend}) {
            const double difference = std::abs(a[i].*lane - b[i].*lane);
            distance = std::isnan(difference) ? INFINITY : std::max(distance, difference);
        }
    }
    return distance;
}

// Of left and right; infinite when there is a NaN.
inline double Peak(const Frames& frames) {
    Frames dry = frames;
    for (MixFrame& frame : dry) {
        frame.left = frame.right = 0;
    }
    return Distance(frames, dry);
}

}  // namespace tessavilan
