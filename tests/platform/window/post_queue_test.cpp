#include <gmock/gmock.h>

#include <thread>

#include "platform/window/post_queue.h"

namespace tessavilan {

// A writer that has claimed its cell and is then held up before it fills it, as a thread of idle priority
// may be for seconds while the machine is busy.
class CPostQueueWriterProbe {
public:
    explicit CPostQueueWriterProbe(CPostQueue& queue) : m_queue(queue), m_position(queue.Claim()) {}

    bool HasClaimed() const { return m_position.has_value(); }
    void Finish(const PostedMessage& posted) { m_queue.Fill(*m_position, posted); }

private:
    CPostQueue& m_queue;
    std::optional<uint32_t> m_position;
};

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

PostedMessage Numbered(uint32_t number) {
    return {1, {number}};
}

// The numbers of the messages that the reader can take now.
std::vector<uint32_t> PopAll(CPostQueue& queue) {
    std::vector<uint32_t> numbers;
    while (const std::optional<PostedMessage> posted = queue.Pop()) {
        numbers.push_back(posted->message.id);
    }
    return numbers;
}

class PostQueue : public testing::Test {
protected:
    PostQueue() { m_queue.SetReaderToThisThread(); }

    void PushFromAnotherThread(uint32_t number) {
        std::thread([&] { EXPECT_TRUE(m_queue.Push(Numbered(number))); }).join();
    }

    CPostQueue m_queue;
};

TEST_F(PostQueue, AWriterHeldUpBetweenClaimAndFillHoldsUpNoOther) {
    ASSERT_TRUE(m_queue.Push(Numbered(1)));
    CPostQueueWriterProbe stalled(m_queue);
    ASSERT_TRUE(stalled.HasClaimed());
    PushFromAnotherThread(2);
    ASSERT_TRUE(m_queue.Push(Numbered(3)));
    EXPECT_THAT(PopAll(m_queue), ElementsAre(1, 2, 3));

    ASSERT_TRUE(m_queue.Push(Numbered(4)));
    stalled.Finish(Numbered(5));
    ASSERT_TRUE(m_queue.Push(Numbered(6)));
    // In the order of their cells: the held-up writer claimed its own before 4 was pushed.
    EXPECT_THAT(PopAll(m_queue), ElementsAre(5, 4, 6));
    EXPECT_FALSE(m_queue.TakeOverflow());
}

TEST_F(PostQueue, AWriterHeldUpKeepsTheOrderOfItsOwnMessages) {
    CPostQueueWriterProbe first(m_queue);
    PushFromAnotherThread(1);
    EXPECT_THAT(PopAll(m_queue), ElementsAre(1));

    // The same writer goes on: what it fills later was claimed later.
    first.Finish(Numbered(2));
    CPostQueueWriterProbe second(m_queue);
    PushFromAnotherThread(3);
    EXPECT_THAT(PopAll(m_queue), ElementsAre(2, 3));
    second.Finish(Numbered(4));
    EXPECT_THAT(PopAll(m_queue), ElementsAre(4));
}

TEST_F(PostQueue, CellsBehindAHeldUpWriterAreFreedOnlyOnceItHasFilledItsOwn) {
    CPostQueueWriterProbe stalled(m_queue);
    ASSERT_TRUE(stalled.HasClaimed());
    uint32_t accepted = 0;
    for (uint32_t round = 0; round < 3; ++round) {
        while (m_queue.Push(Numbered(accepted))) {
            ++accepted;
        }
        EXPECT_THAT(PopAll(m_queue), testing::SizeIs(round == 0 ? CPostQueue::kCapacity - 1 : 0));
    }
    EXPECT_EQ(accepted, CPostQueue::kCapacity - 1);
    EXPECT_TRUE(m_queue.TakeOverflow());

    stalled.Finish(Numbered(0));
    EXPECT_THAT(PopAll(m_queue), ElementsAre(0));
    // The whole ring is free again, and its cells are used in turn.
    for (uint32_t number = 0; number < CPostQueue::kCapacity; ++number) {
        ASSERT_TRUE(m_queue.Push(Numbered(number)));
    }
    EXPECT_FALSE(m_queue.Push(Numbered(0)));
    const std::vector<uint32_t> numbers = PopAll(m_queue);
    ASSERT_EQ(numbers.size(), CPostQueue::kCapacity);
    for (uint32_t number = 0; number < CPostQueue::kCapacity; ++number) {
        EXPECT_EQ(numbers[number], number);
    }
    EXPECT_THAT(PopAll(m_queue), IsEmpty());
}

}  // namespace
}  // namespace tessavilan
