#include "platform/window/post_queue.h"

#include <bit>

namespace tessavilan {

// Positions wrap at 2^32, and must name the same cell on either side of that.
static_assert(std::has_single_bit(CPostQueue::kCapacity));
static_assert(std::atomic<uint32_t>::is_always_lock_free && std::atomic<uintptr_t>::is_always_lock_free);

CPostQueue::CPostQueue() : m_cells(kCapacity) {}

bool CPostQueue::Push(const PostedMessage& posted) {
    const uint32_t limit = GetThreadId() == m_reader.load() ? kCapacity : kCapacity - kReaderReserve;
    uint32_t position = m_writePosition.load();
    do {
        // Signed: the reader may have passed a stale position, and then the exchange fails.
        if (static_cast<int32_t>(position - m_readPosition.load()) >= static_cast<int32_t>(limit)) {
            m_overflowed.store(true);
            return false;
        }
    } while (!m_writePosition.compare_exchange_weak(position, position + 1));

    Cell& cell = m_cells[position % kCapacity];
    cell.posted = posted;
    cell.filled.store(true);
    return true;
}

std::optional<PostedMessage> CPostQueue::Pop() {
    const uint32_t position = m_readPosition.load();
    Cell& cell = m_cells[position % kCapacity];
    if (!cell.filled.load()) {
        return std::nullopt;
    }
    const PostedMessage posted = cell.posted;
    cell.filled.store(false);
    m_readPosition.store(position + 1);
    return posted;
}

}  // namespace tessavilan
