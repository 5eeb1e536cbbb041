/*
 * Implements the lock and the thread functions on pthreads. The mutex lives inside the lock's own
 * bytes, and the methods of CLock reach it through AsMutex, which checks at compile time that it
 * fits.
 */
#include <pthread.h>
#include <sched.h>

#include "platform/lock.h"
#include "platform/thread.h"

namespace tessavilan {
namespace {

template <size_t kSize>
pthread_mutex_t* AsMutex(std::byte (&storage)[kSize]) {
    static_assert(sizeof(pthread_mutex_t) <= kSize);
    return reinterpret_cast<pthread_mutex_t*>(storage);
}

}  // namespace

CLock::CLock() {
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
    // If a mutex with priority inheritance cannot be made, a plain one is; it is still recursive,
    // as the attributes keep their type.
    if (pthread_mutex_init(AsMutex(m_native), &attributes) != 0) {
        pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_NONE);
        pthread_mutex_init(AsMutex(m_native), &attributes);
    }
    pthread_mutexattr_destroy(&attributes);
}

CLock::~CLock() {
    pthread_mutex_destroy(AsMutex(m_native));
}

void CLock::Lock() {
    pthread_mutex_lock(AsMutex(m_native));
}

void CLock::Unlock() {
    pthread_mutex_unlock(AsMutex(m_native));
}

uintptr_t GetThreadId() {
    return pthread_self();
}

// The result is ignored: if the system refuses, the thread keeps its present scheduling.
void SetIdleThreadPriority() {
    const sched_param priority{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &priority);
}

}  // namespace tessavilan
