#include <windows.h>

#include "platform/lock.h"
#include "platform/thread.h"

namespace tessavilan {
namespace {

template <size_t kSize>
CRITICAL_SECTION* AsSection(std::byte (&storage)[kSize]) {
    static_assert(sizeof(CRITICAL_SECTION) <= kSize);
    return reinterpret_cast<CRITICAL_SECTION*>(storage);
}

}  // namespace

// A critical section is re-entrant for its owner. Windows has no priority inheritance: the nearest it comes
// is lifting, now and then, a thread that has long been ready to run.
CLock::CLock() {
    InitializeCriticalSection(AsSection(m_native));
}

CLock::~CLock() {
    DeleteCriticalSection(AsSection(m_native));
}

void CLock::Lock() {
    EnterCriticalSection(AsSection(m_native));
}

void CLock::Unlock() {
    LeaveCriticalSection(AsSection(m_native));
}

uintptr_t GetThreadId() {
    return GetCurrentThreadId();
}

void SetIdleThreadPriority() {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE);
}

}  // namespace tessavilan
