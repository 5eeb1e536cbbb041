/*
 * Counts the calling thread's heap traffic, either by defining the C allocation functions itself
 * or, in a sanitized build, through the sanitizer's hooks. Each function raises a per-thread
 * counter and passes the call on to glibc's own allocator. A count is the counter's difference
 * across an action.
 */
#include "support/allocation_watch.h"

#include <cstddef>

namespace {

// One counter per thread, so that what other threads allocate meanwhile does not disturb a count.
thread_local int t_heapCalls = 0;

}  // namespace

#pragma GCC visibility push(default)
extern "C" {

#ifdef TESSAVILAN_SANITIZED

// A sanitizer has replaced the allocator already, and calls these.
void __sanitizer_malloc_hook(const volatile void*, size_t) {
    ++t_heapCalls;
}

void __sanitizer_free_hook(const volatile void*) {
    ++t_heapCalls;
}

#else

void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* memory);

void* malloc(size_t size) noexcept {
    ++t_heapCalls;
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
    ++t_heapCalls;
    return __libc_calloc(count, size);
}

void* realloc(void* memory, size_t size) noexcept {
    ++t_heapCalls;
    return __libc_realloc(memory, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    ++t_heapCalls;
    return __libc_memalign(alignment, size);
}

void free(void* memory) noexcept {
    // Freeing null gives nothing back, so it does not count.
    t_heapCalls += memory ? 1 : 0;
    __libc_free(memory);
}

#endif
}
#pragma GCC visibility pop

int tessavilan::CountHeapCalls(const std::function<void()>& action) {
    // The counter is never reset, so counts can be nested.
    const int before = t_heapCalls;
    action();
    return t_heapCalls - before;
}
