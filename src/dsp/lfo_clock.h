#pragma once

#include <cstdint>

#include "dsp/block_clock.h"

namespace tessavilan {

// One clock for each part, partial and LFO.
inline constexpr int kLfoClockCount = 128;

constexpr int GetLfoClockIndex(int part, int partial, int lfo) {
    return part * 8 + partial * 2 + lfo;
}

// A time base that runs whether or not a note sounds. The LFOs bound to it start at its phase and share its
// random values, so that all the notes of a part move together. Any thread, under the DSP engine lock.
class CLfoClock {
public:
    // Also returns the phase to 0.
    void SetSampleRate(int rate) {
        m_blockClock = CBlockClock(rate);
        m_phase = 0;
        SetPeriod(m_period);
    }

    // Seconds per cycle. 0 means not set, and leaves the speed as it is.
    void SetPeriod(float seconds) {
        m_period = seconds;
        if (seconds != 0.0f) {
            m_increment = m_blockClock.GetPhaseStep(seconds);
        }
    }

    // Before the slots of each block.
    void Advance() {
        m_drawn = false;
        m_phase += m_increment;
    }

    // Still and at phase 0, with no period, as when it was made.
    void Reset() {
        m_period = 0.0f;
        m_phase = 0;
        m_increment = 0;
        m_random = 0;
        m_drawn = false;
    }

    float GetPeriod() const { return m_period; }
    uint32_t GetPhase() const { return m_phase; }
    uint16_t GetRandom() const { return m_random; }

    // Only the first value offered in a block is kept.
    void OfferRandom(uint16_t value) {
        if (!m_drawn) {
            m_random = value;
            m_drawn = true;
        }
    }

private:
    CBlockClock m_blockClock;
    float m_period = 0.0f;
    uint32_t m_phase = 0;  // 2^32 is one cycle
    uint32_t m_increment = 0;
    uint16_t m_random = 0;
    bool m_drawn = false;
};

}  // namespace tessavilan
