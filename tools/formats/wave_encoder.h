// The delta encoder for wave memory (see tonedata/wave_format.h). Any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tonedata/wpf_file.h"

namespace tessavilan {

// A wave that is ready to lie at any position that is a multiple of 32.
struct EncodedWave {
    std::vector<int8_t> deltas;
    std::vector<uint8_t> shifts;  // one for each 16 deltas
    uint8_t loopMode = WaveRecord::kForwardLoop;
    uint32_t loopStart = 0;  // the loop ends with the last delta
};

// Samples have a full scale of 1. Peaks beyond this are clipped, which keeps the decoder's sum from wrapping.
inline constexpr float kMaxWavePeak = 0.98f;

// The largest gain at which the samples encode cleanly; infinite for silence. Besides the peak, the slope has
// a limit: one delta reaches only across the full scale, so loud noise and cymbals must be turned down.
float GetMaxCleanGain(std::span<const float> samples);

// Plays the samples once, and then repeats those from `loopStart` on, exactly as a sampler that jumps back
// would. The loop's deltas sum to zero, so it can run for ever without drift.
//
// Nothing when the loop is empty, or when its seam jumps further than one delta reaches: the full scale.
std::optional<EncodedWave> EncodeLoopedWave(std::span<const float> samples, size_t loopStart);

// Plays the samples once. A voice runs on for up to a block after a wave's end, so a short loop of exact
// silence is added.
EncodedWave EncodeOneShotWave(std::span<const float> samples);

}  // namespace tessavilan
