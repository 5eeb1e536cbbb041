#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tessavilan {

class CWnd;

// Posts PN_TICK to a window at intervals, from a thread of idle priority. There is never more than one tick
// on its way, so none pile up while the host leaves the editor unattended. The editor's thread.
class CMboThread {
public:
    CMboThread(CWnd& target, std::chrono::milliseconds interval) : m_target(target), m_interval(interval) {}
    ~CMboThread() { Stop(); }

    // If the system has no thread to spare, there are no ticks.
    void Start();
    // Returns when the thread has ended.
    void Stop();

    // The window has received its tick, and may be sent the next.
    void AcknowledgeTick() { m_tickPending.store(false); }

private:
    void Run();
    // False when it is time to stop.
    bool WaitInterval();

    CWnd& m_target;
    std::chrono::milliseconds m_interval;
    std::atomic<bool> m_tickPending = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;  // under m_mutex
    std::thread m_thread;
};

}  // namespace tessavilan
