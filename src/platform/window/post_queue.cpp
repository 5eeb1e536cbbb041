#include "platform/window/post_queue.h"

#include <algorithm>
#include <bit>

namespace tessavilan {
namespace {

// More writers than this are seldom between claiming and filling at once; beyond it the reader allocates.
constexpr size_t kUsualGaps = 16;

}  // namespace

// Positions wrap at 2^32, and must name the same cell on either side of that.
static_assert(std::has_single_bit(CPostQueue::kCapacity));
static_assert(std::atomic<uint32_t>::is_always_lock_free && std::atomic<uintptr_t>::is_always_lock_free);

CPostQueue::CPostQueue() : m_cells(kCapacity) {
    m_gaps.reserve(kUsualGaps);
}

std::optional<uint32_t> CPostQueue::Claim() {
    const uint32_t limit = GetThreadId() == m_reader.load() ? kCapacity : kCapacity - kReaderReserve;
    uint32_t position = m_writePosition.load();
    do {
        // Signed: the reader may have passed a stale position, and then the exchange fails.
        if (static_cast<int32_t>(position - m_readPosition.load()) >= static_cast<int32_t>(limit)) {
            m_overflowed.store(true);
            return std::nullopt;
        }
    } while (!m_writePosition.compare_exchange_weak(position, position + 1));
    return position;
}

void CPostQueue::Fill(uint32_t position, const PostedMessage& posted) {
    Cell& cell = CellAt(position);
    cell.posted = posted;
    cell.state.store(CellState::Filled);
}

std::optional<PostedMessage> CPostQueue::Pop() {
    if (const std::optional<uint32_t> gap = FilledGap()) {
        return Take(*gap);
    }
    for (; m_scanPosition != m_writePosition.load(); ++m_scanPosition) {
        if (CellAt(m_scanPosition).state.load() != CellState::Filled) {
            m_gaps.push_back(m_scanPosition);
            continue;
        }
        // The writer of a gap may have filled it, and then this cell: its first message goes first.
        if (const std::optional<uint32_t> gap = FilledGap()) {
            return Take(*gap);
        }
        const uint32_t position = m_scanPosition++;
        return Take(position);
    }
    return std::nullopt;
}

std::optional<uint32_t> CPostQueue::FilledGap() {
    const auto filled = std::find_if(m_gaps.begin(), m_gaps.end(), [this](uint32_t position) {
        return CellAt(position).state.load() == CellState::Filled;
    });
    if (filled == m_gaps.end()) {
        return std::nullopt;
    }
    const uint32_t position = *filled;
    m_gaps.erase(filled);
    return position;
}

PostedMessage CPostQueue::Take(uint32_t position) {
    Cell& cell = CellAt(position);
    const PostedMessage posted = cell.posted;
    cell.state.store(CellState::Taken);
    // A writer may claim a cell again only once the read position has passed it.
    uint32_t read = m_readPosition.load();
    for (; read != m_scanPosition && CellAt(read).state.load() == CellState::Taken; ++read) {
        CellAt(read).state.store(CellState::Free);
    }
    m_readPosition.store(read);
    return posted;
}

}  // namespace tessavilan
