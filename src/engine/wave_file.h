#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tessavilan {

struct StereoRecording {
    struct Frame {
        int16_t left;
        int16_t right;
    };

    uint32_t rate = 0;  // Hz
    std::vector<Frame> frames;
};

// Reads a RIFF WAVE image, taking its data for 16-bit stereo. Nothing when a chunk is missing or reaches
// beyond the image, when there is no frame, or when the rate is 0.
std::optional<StereoRecording> ParseWaveFile(std::span<const uint8_t> file);

}  // namespace tessavilan
