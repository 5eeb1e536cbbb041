#pragma once

#include <vector>

#include "dsp/audio_format.h"

// Plain models of the send effects: doubles, one frame at a time, a memory of its own for every line. They
// share no code and no table with the kernels, and take frames, Hz and Q15 gains instead of settings. Each
// starts from silence, runs at full level, and returns the frames with its sound added.

namespace tessavilan {

struct ChorusModel {
    double rateHz;
    int depthSteps;  // At 32 kHz, in 2047/32768 of a frame.
    int feedback;
    double phaseOffset;  // 1 is half a cycle.
    int preDelay;        // At 32 kHz.
    int lowPassHz;       // 0 for none.
    int highPassHz;

    // The sweep has already run for `headStart` frames.
    std::vector<MixFrame> Run(std::vector<MixFrame> frames, int rate, double reverbSend, int headStart) const;
};

struct DelayModel {
    int centerMs, leftMs, rightMs;
    int dampingHz;  // 0 for none.
    int feedback;
    int centerGain, leftGain, rightGain;

    std::vector<MixFrame> Run(std::vector<MixFrame> frames, int rate, double reverbSend) const;
};

struct CompactReverbModel {
    int character, time;
    int filterHz;  // 0 for none.
    int delayFeedback;

    std::vector<MixFrame> Run(std::vector<MixFrame> frames, int rate) const;
};

struct TankReverbModel {
    int preDelay;  // At 32 kHz.
    int loopGain;
    int sizeFactor;  // Out of 4096.
    int highCutHz;   // 0 for none.
    int density, diffusion;
    int lfHz, lfDecibels, hfHz, hfDecibels;

    std::vector<MixFrame> Run(std::vector<MixFrame> frames, int rate, int type) const;
};

}  // namespace tessavilan
