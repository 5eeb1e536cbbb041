#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessavilan {

class CMidiDispatcher;

struct CQueuedMidi {
    int32_t offset;  // host frames from the start of the processing call
    uint8_t status;
    uint8_t data1;
    uint8_t data2;
};

// The host's MIDI, waiting for its block: by offset, and among equal offsets by arrival.
// The audio thread, under the plug-in lock; dispatching also needs the DSP engine lock.
class CMidiQueue {
public:
    explicit CMidiQueue(CMidiDispatcher& dispatcher) : m_dispatcher(dispatcher) {}

    bool IsFull() const { return m_count == m_entries.size(); }

    // The queue is not full.
    void Insert(const CQueuedMidi& entry);

    // Plays and removes the entries with offsets in [begin, end).
    void Dispatch(int64_t begin, int64_t end);
    void DispatchAll();

    // Empties a full queue ahead of time: a flood loses its timing, but neither its order nor a note off.
    void MakeRoom();

    // The offsets of the next call count from 0 again.
    void EndCall() { m_playedEarlyUpTo = INT32_MIN; }

private:
    CMidiDispatcher& m_dispatcher;
    std::array<CQueuedMidi, 16384> m_entries;
    size_t m_count = 0;
    int32_t m_playedEarlyUpTo = INT32_MIN;
};

}  // namespace tessavilan
