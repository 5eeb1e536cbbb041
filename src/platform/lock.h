#pragma once

#include <cstddef>

namespace tessavilan {

// A lock that the thread which holds it may take again. Where the system can, a holder inherits the priority
// of an audio thread that waits for it. Any thread.
class CLock {
public:
    CLock();
    ~CLock();
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;

    void Lock();
    void Unlock();

private:
    // The system's own lock, kept in place so that making one cannot fail.
    alignas(8) std::byte m_native[48];
};

// Holds a lock for a scope.
class [[nodiscard]] CLockGuard {
public:
    explicit CLockGuard(CLock& lock) : m_lock(lock) { m_lock.Lock(); }
    ~CLockGuard() { m_lock.Unlock(); }
    CLockGuard(const CLockGuard&) = delete;
    CLockGuard& operator=(const CLockGuard&) = delete;

private:
    CLock& m_lock;
};

}  // namespace tessavilan
