/*
 * Runs a thread that wakes after each interval and posts a tick, unless the last one is still
 * unacknowledged. Stop sets m_stopping under the mutex, wakes the thread and joins it.
 * WaitInterval then returns false and ends the loop in Run.
 */
#include "editor/tick_thread.h"

#include <system_error>

#include "controls/panel_messages.h"
#include "platform/thread.h"
#include "platform/window/wnd.h"

namespace tessavilan {

void CMboThread::Start() {
    // Assigning to a std::thread that is still joinable would terminate the program.
    Stop();
    m_stopping = false;
    m_tickPending.store(false);
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // The meters stand still; everything else works.
    }
}

void CMboThread::Stop() {
    if (!m_thread.joinable()) {
        return;
    }
    {
        const std::lock_guard guard(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void CMboThread::Run() {
    SetIdleThreadPriority();
    while (WaitInterval()) {
        if (!m_tickPending.exchange(true) && !m_target.Post({WM_PANEL_NOTIFY, PN_TICK})) {
            // A tick that was not posted is never acknowledged; left set, the flag would hold back
            // all later ones.
            m_tickPending.store(false);
        }
    }
}

bool CMboThread::WaitInterval() {
    std::unique_lock guard(m_mutex);
    return !m_wake.wait_for(guard, m_interval, [this] { return m_stopping; });
}

}  // namespace tessavilan
