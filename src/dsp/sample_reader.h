#pragma once

#include <cstdint>
#include <span>

#include "dsp/slot_params.h"

namespace tessavilan {

// Decodes one wave, with its loop unrolled, into a ring of floats at a full scale of 2^31, from which the
// renderer interpolates. Audio thread, under the DSP engine lock.
class CSampleReader {
public:
    static constexpr uint32_t kRingSize = 1024;

    // The ring's first samples are repeated behind its end, so that four neighbours never wrap.
    static constexpr uint32_t kGuardSize = 4;

    // How far decoding runs ahead of the read position.
    static constexpr uint32_t kMostAhead = kRingSize - 10;

    struct alignas(16) Ring {
        float samples[kRingSize + kGuardSize];
    };

    void SetRing(Ring& ring) { m_ring = ring.samples; }
    const float* GetRing() const { return m_ring; }

    // Begins a wave at ring index 0. False, and nothing may be read, unless the mode is known and every
    // position that the wave can reach lies in the group's memory.
    [[nodiscard]] bool Start(const SlotSampleParams& wave, std::span<const uint8_t> memory);

    // Sees to it that `count` samples from a ring index on are decoded, or kMostAhead if that is fewer.
    // It fills the ring when it has to, so most blocks find nothing to do.
    void Prefetch(uint32_t readIndex, uint32_t count) {
        const uint32_t ahead = (m_writeIndex - readIndex) % kRingSize;
        if (ahead < count) {
            Decode(kMostAhead - ahead);
        }
    }

private:
    void Decode(uint32_t count);
    void TurnAround();

    template <int Direction>
    void DecodeStretch(float* output, uint32_t count);

    float* m_ring = nullptr;
    const uint8_t* m_memory = nullptr;
    uint32_t m_writeIndex = 0;
    uint32_t m_position = 0;  // of the next sample
    uint32_t m_loopFirst = 0;
    uint32_t m_loopLast = 0;
    uint32_t m_sum = 0;  // of the deltas so far; wraps around
    bool m_backward = false;
    bool m_alternating = false;
};

}  // namespace tessavilan
