/*
 * Reads the steady clock in whole milliseconds and adds one atomic offset, so an advance made on
 * any thread shows on all.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>

namespace tessavilan {
namespace {

std::atomic<int64_t> g_advanceMs = 0;

}  // namespace

int64_t GetClockMs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + g_advanceMs;
}

void AdvanceClock(int64_t ms) {
    g_advanceMs += ms;
}

}  // namespace tessavilan
