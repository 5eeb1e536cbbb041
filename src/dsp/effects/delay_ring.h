#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "dsp/audio_format.h"

namespace tessavilan {

// A stretch of the ring: what is written at `write` arrives at `read`, read - write frames later.
struct DelayLine {
    uint32_t write = 0;
    uint32_t read = 0;
};

// The delay memory of a send effect: one ring for all its lines. A position is a distance behind the present
// frame, so everything in the ring moves on by one position with each frame. Kernels use it through a
// CRingCursor. Under its unit's lock.
class CDelayRing {
public:
    static constexpr uint32_t kSize = 65536;

    void Clear() { m_samples.fill(0.0f); }
    void NextBlock() { m_now += kBlockFrames; }

    // True when everything in the ring lies more than 180 dB below full scale.
    bool IsQuiet() const {
        return std::all_of(m_samples.begin(), m_samples.begin() + kSize,
                           [](float sample) { return std::abs(sample) < 1e-9f; });
    }

private:
    friend class CRingCursor;

    // The first four samples are repeated after the last, so that four can be read in a row anywhere.
    alignas(16) std::array<float, kSize + 4> m_samples{};
    uint32_t m_now = 0;
};

}  // namespace tessavilan
