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

// A bounded queue without locks: a ring in which a writer first claims a cell, then fills it.
// Push: any thread. Everything else: the one reading thread.
class CPostQueue {
public:
    static constexpr uint32_t kCapacity = 4096;
    // Cells that only the reader may fill, so that a flood from the audio thread cannot crowd out what the
    // user just did (the release of a held button, say).
    static constexpr uint32_t kReaderReserve = 1024;

    CPostQueue();

    // False, and remembered as an overflow, when there is no room.
    bool Push(const PostedMessage& posted);

    void SetReaderToThisThread() { m_reader.store(GetThreadId()); }
    std::optional<PostedMessage> Pop();
    // Whether a message was refused since the last call.
    bool TakeOverflow() { return m_overflowed.exchange(false); }

private:
    struct Cell {
        std::atomic<bool> filled = false;
        PostedMessage posted;
    };

    std::vector<Cell> m_cells;
    std::atomic<uint32_t> m_writePosition = 0;
    std::atomic<uint32_t> m_readPosition = 0;
    std::atomic<uintptr_t> m_reader = 0;
    std::atomic<bool> m_overflowed = false;
};

}  // namespace tessavilan
