#pragma once

#include <cstdint>

namespace tessavilan {

// Not 0, and different for any two threads that are alive. Allocates nothing.
uintptr_t GetThreadId();

// From now on the calling thread runs only when the processor has nothing else to do.
void SetIdleThreadPriority();

}  // namespace tessavilan
