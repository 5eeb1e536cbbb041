/*
 * Keeps two arrays: the registrations, edited under the lock, and a copy that broadcasts walk
 * without it. The copy is refreshed when no broadcast is running, either straight after an edit or
 * as the last broadcast ends. Removal from another thread cannot wait for that, so it nulls the
 * slot in the copy and spins until no broadcast announces the receiver.
 */
#include "engine/listener_list.h"

#include <algorithm>
#include <thread>

#include "platform/thread.h"

namespace tessavilan {

bool CListenerList::Add(CMidiReceiver* receiver) {
    const CLockGuard guard(m_lock);
    const auto end = m_registered.begin() + m_registeredCount;
    if (std::find(m_registered.begin(), end, receiver) != end) {
        return true;
    }
    if (m_registeredCount == kCapacity) {
        return false;
    }
    m_registered[m_registeredCount++] = receiver;
    m_changed = true;
    ApplyChangesIfIdle();
    return true;
}

void CListenerList::Remove(CMidiReceiver* receiver) {
    {
        const CLockGuard guard(m_lock);
        const auto begin = m_registered.begin();
        m_registeredCount = std::remove(begin, begin + m_registeredCount, receiver) - begin;
        m_changed = true;
        ApplyChangesIfIdle();
        // A receiver that removes itself while being called would otherwise wait for its own call
        // to return.
        if (!m_broadcasts || IsThisThreadBroadcasting()) {
            return;
        }
        std::replace(m_walked.begin(), m_walked.begin() + m_walkedCount, receiver,
                     static_cast<CMidiReceiver*>(nullptr));
    }
    // This runs outside the lock, because the check takes it and a broadcast needs it to end. A
    // caller holding a lock that the running receiver wants would never leave the loop.
    while (IsBeingCalled(receiver)) {
        std::this_thread::yield();
    }
}

size_t CListenerList::GetCount() const {
    const CLockGuard guard(m_lock);
    return m_registeredCount;
}

void CListenerList::BeginBroadcast(CBroadcastGuard& broadcast) {
    const CLockGuard guard(m_lock);
    broadcast.m_thread = GetThreadId();
    broadcast.m_next = m_broadcasts;
    m_broadcasts = &broadcast;
}

void CListenerList::EndBroadcast(CBroadcastGuard& broadcast) {
    const CLockGuard guard(m_lock);
    // Broadcasts on several threads end in any order, so the one to unlink may sit anywhere in the
    // chain.
    CBroadcastGuard** link = &m_broadcasts;
    while (*link != &broadcast) {
        link = &(*link)->m_next;
    }
    *link = broadcast.m_next;
    ApplyChangesIfIdle();
}

void CListenerList::ApplyChangesIfIdle() {
    // The caller holds m_lock. Broadcasts read the copy and its count without it, so neither may
    // change while one is linked in.
    if (m_changed && !m_broadcasts) {
        std::copy_n(m_registered.begin(), m_registeredCount, m_walked.begin());
        m_walkedCount = m_registeredCount;
        m_changed = false;
    }
}

bool CListenerList::IsThisThreadBroadcasting() const {
    const CBroadcastGuard* broadcast = m_broadcasts;
    while (broadcast && broadcast->m_thread != GetThreadId()) {
        broadcast = broadcast->m_next;
    }
    return broadcast;
}

bool CListenerList::IsBeingCalled(const CMidiReceiver* receiver) const {
    const CLockGuard guard(m_lock);
    const CBroadcastGuard* broadcast = m_broadcasts;
    while (broadcast && broadcast->m_calling != receiver) {
        broadcast = broadcast->m_next;
    }
    return broadcast;
}

}  // namespace tessavilan
