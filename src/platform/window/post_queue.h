#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/thread.h"
#include "platform/window/wnd.h"

namespace tessavilan {

struct PostedMessage {
    uint32_t handle = 0;
    Message message;
};

// A bounded queue without locks: a ring in which a writer first claims a cell, then fills it. A writer that
// is held up in between (the tick thread, of idle priority, on a busy machine) holds up no other: the reader
// takes the cells after it and comes back for its own. Each thread's messages still come out in the order in
// which it pushed them, since it fills one cell before it claims the next.
// Push: any thread. Everything else: the one reading thread.
class CPostQueue {
public:
    static constexpr uint32_t kCapacity = 4096;
    // Cells that only the reader may fill, so that a flood from the audio thread cannot crowd out what the
    // user just did (the release of a held button, say).
    static constexpr uint32_t kReaderReserve = 1024;

    CPostQueue();

    // False, and remembered as an overflow, when there is no room.
    bool Push(const PostedMessage& posted) {
        const std::optional<uint32_t> position = Claim();
        if (position) {
            Fill(*position, posted);
        }
        return position.has_value();
    }

    void SetReaderToThisThread() { m_reader.store(GetThreadId()); }
    std::optional<PostedMessage> Pop();
    // Whether a message was refused since the last call.
    bool TakeOverflow() { return m_overflowed.exchange(false); }

private:
    friend class CPostQueueWriterProbe;

    enum class CellState : uint8_t { Free, Filled, Taken };

    struct Cell {
        std::atomic<CellState> state = CellState::Free;
        PostedMessage posted;
    };

    // The two halves of Push.
    std::optional<uint32_t> Claim();
    void Fill(uint32_t position, const PostedMessage& posted);

    Cell& CellAt(uint32_t position) { return m_cells[position % kCapacity]; }
    // The reader's: the first claimed cell, passed while still empty, that has been filled since.
    std::optional<uint32_t> FilledGap();
    PostedMessage Take(uint32_t position);

    std::vector<Cell> m_cells;
    std::atomic<uint32_t> m_writePosition = 0;
    // Every cell before it is free; a writer may claim up to kCapacity cells beyond it.
    std::atomic<uint32_t> m_readPosition = 0;
    std::atomic<uintptr_t> m_reader = 0;
    std::atomic<bool> m_overflowed = false;

    // The reader's own. Between m_readPosition and m_scanPosition, every cell is either taken or one of
    // m_gaps: claimed, but empty when the reader passed it. In order of position.
    uint32_t m_scanPosition = 0;
    std::vector<uint32_t> m_gaps;
};

}  // namespace tessavilan
