#pragma once

#include <algorithm>
#include <cstdint>

#include "dsp/audio_format.h"

namespace tessavilan {

// Turns times into counts of blocks and into steps per block, at one internal rate. Times come from tone
// data, so every result is defined for any float.
class CBlockClock {
public:
    CBlockClock() = default;
    explicit CBlockClock(int rate) : m_blockSeconds(static_cast<double>(kBlockFrames) / rate) {}

    // Whole blocks in a time.
    int32_t CountBlocks(float seconds) const {
        return seconds > 0.0f ? static_cast<int32_t>(std::min(seconds / m_blockSeconds, kMostBlocks)) : 0;
    }

    // The step that carries a counter across `span` in a time; the whole span if that is under a block.
    uint32_t GetSpanStep(float seconds, uint32_t span) const {
        return seconds > m_blockSeconds ? static_cast<uint32_t>(m_blockSeconds / seconds * (span + 1.0))
                                        : span;
    }

    // The step of a phase, of which 2^32 is one cycle. 0 without a period.
    uint32_t GetPhaseStep(float period) const {
        return period > kShortestPeriod
                   ? static_cast<uint32_t>(static_cast<int64_t>(m_blockSeconds / period * 0x1p32))
                   : 0;
    }

private:
    static constexpr double kMostBlocks = 0x1p30 - 1;
    static constexpr float kShortestPeriod = 1e-9f;

    double m_blockSeconds = kBlockFrames / 44100.0;
};

}  // namespace tessavilan
