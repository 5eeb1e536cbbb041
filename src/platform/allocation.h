#pragma once

#include <new>

namespace tessavilan {

// Runs work that allocates through the standard containers, and answers false if memory ran out.
template <class Work>
[[nodiscard]] bool TryAllocate(Work&& work) {
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace tessavilan
