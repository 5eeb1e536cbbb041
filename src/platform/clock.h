#pragma once

#include <cstdint>

namespace tessavilan {

// Milliseconds on a clock that never goes back, from an arbitrary start. Any thread.
int64_t GetClockMs();

// Moves the clock forward, so that a test need not wait for a lamp or a timer.
void AdvanceClock(int64_t ms);

}  // namespace tessavilan
