#pragma once

#include <cstdint>

#include "dsp/block_clock.h"

namespace tessavilan {

enum class FadeDirection { Rising, Falling };

// The crossfade between two sides of a slot, stepped once a block: the rising side is heard at the top of
// the level's range, the falling side at 0. Any thread, under the DSP engine lock.
class CFadeRamp {
public:
    // Disabled and stopped, with a time of 0.1 s.
    void Init(CBlockClock clock);
    void SetClock(CBlockClock clock) { m_clock = clock; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    // Stops at a level of 0..127.
    void SetLevel(int level);

    // The time for the whole range.
    void SetTime(float seconds);

    void Start(FadeDirection direction);
    void Stop(FadeDirection direction);
    void Step();

    // 1 for both sides while disabled.
    float GetGain(FadeDirection side) const;

    void CopyState(const CFadeRamp& other) { *this = other; }

private:
    CBlockClock m_clock;
    bool m_enabled = false;
    bool m_running = false;
    FadeDirection m_direction = FadeDirection::Rising;
    uint32_t m_level = 0;
    uint32_t m_increment = 0;
};

// A line from one value to another over a time, stepped once a block: a layer's pitch glide.
// Any thread, under the DSP engine lock.
class CLinearRamp {
public:
    // The value is 0 until the first step, and stays 0 if there is no time.
    void Start(float start, float end, float seconds, CBlockClock clock);
    void Step() {
        if (m_active) {
            Advance();
        }
    }

    float GetValue() const { return m_value; }
    void ClearValue() { m_value = 0.0f; }
    bool IsActive() const { return m_active; }

private:
    void Advance();

    bool m_active = false;
    float m_start = 0.0f;
    float m_end = 0.0f;
    float m_value = 0.0f;
    uint32_t m_phase = 0;  // 2^32 is the whole line
    uint32_t m_increment = 0;
};

}  // namespace tessavilan
