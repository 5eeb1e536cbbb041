/*
 * Checks the order, nesting and thread safety of CListenerList by broadcasting pitch bends to
 * actors that run a given function. In the fixture each actor adds its letter to a shared string,
 * so the string records who was called and in which order.
 */
#include "engine/listener_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <utility>

namespace tessavilan {
namespace {

struct CActor : CMidiReceiver {
    void OnPitchBend(int) override { action(); }

    std::function<void()> action;
};

class ListenerListTest : public testing::Test {
protected:
    ListenerListTest() {
        // The letters follow the order of this list: m_a adds 'a', m_b 'b' and m_c 'c'.
        for (char name = 'a'; CActor * actor : {&m_a, &m_b, &m_c}) {
            actor->action = [this, letter = name++] { m_heard += letter; };
        }
    }

    std::string Broadcast() {
        m_heard.clear();
        // The guard is a temporary, so the broadcast has ended by the time the string is returned.
        CBroadcastGuard(m_list).BroadcastPitchBend(0);
        return m_heard;
    }

    CListenerList m_list;
    CActor m_a, m_b, m_c;
    std::string m_heard;
};

TEST_F(ListenerListTest, CallsEachReceiverOnceInTheOrderOfRegistration) {
    for (CActor* actor : {&m_b, &m_a, &m_b}) {
        m_list.Add(actor);
    }
    // Removing a receiver that was never added changes nothing, just as adding m_b twice counts
    // once.
    m_list.Remove(&m_c);
    EXPECT_EQ(Broadcast(), "ba");
}

TEST_F(ListenerListTest, ChangesMadeInsideABroadcastWaitForTheOutermostToEnd) {
    CActor meddler;
    meddler.action = [&, nested = false]() mutable {
        // Only the first call makes the changes; the call from the nested broadcast returns at
        // once, which ends the recursion.
        if (!std::exchange(nested, true)) {
            m_list.Add(&m_c);
            m_list.Remove(&m_a);
            m_list.Add(&m_a);
            m_list.Remove(&m_b);
            m_list.Remove(&meddler);
            CBroadcastGuard(m_list).BroadcastPitchBend(0);
        }
    };
    for (CActor* actor : {&meddler, &m_a, &m_b}) {
        m_list.Add(actor);
    }
    // The nested broadcast gives "ab" and the outer one then goes on with "ab", both over the old
    // list. Applied in order afterwards, the changes put m_c at the end, move m_a behind it and
    // drop m_b and the meddler, hence "ca".
    EXPECT_EQ(Broadcast(), "abab");
    EXPECT_EQ(Broadcast(), "ca");
}

TEST_F(ListenerListTest, AReceiverRemovedByAnotherThreadIsNeverCalledAgain) {
    std::atomic<bool> done = false;
    const auto broadcast = [&] {
        while (!done) {
            CBroadcastGuard(m_list).BroadcastPitchBend(0);
            std::this_thread::yield();
        }
    };
    std::thread broadcaster(broadcast);
    std::atomic<int> lateCalls = 0;
    for (int round = 0; round < 200; ++round) {
        std::atomic<bool> called = false, removed = false;
        const auto actor = std::make_unique<CActor>();
        actor->action = [&] {
            called = true;
            // Keeps the call running long enough for Remove to arrive in the middle of it.
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            lateCalls += removed ? 1 : 0;
        };
        m_list.Add(actor.get());
        while (!called) {
            std::this_thread::yield();
        }
        // Must not return while the actor is still being called: the actor and the flags it uses
        // are destroyed at the end of the round.
        m_list.Remove(actor.get());
        removed = true;
    }
    done = true;
    broadcaster.join();
    EXPECT_EQ(lateCalls, 0);
}

}  // namespace
}  // namespace tessavilan
