#include "plugin/midi_queue.h"

#include <algorithm>

#include "engine/midi.h"
#include "engine/midi_dispatcher.h"

namespace tessavilan {
namespace {

// Whether it sounds or holds a note until a later message ends that.
bool NeedsRelease(const CQueuedMidi& entry) {
    switch (StatusKindOf(entry.status)) {
        case kMidiNoteOn: return entry.data2 > 0;
        case kMidiControlChange:
            return (entry.data1 == kCcHold || entry.data1 == kCcSostenuto) && IsPedalDown(entry.data2);
        default: return false;
    }
}

}  // namespace

void CMidiQueue::Insert(const CQueuedMidi& entry) {
    // Its release may have been among the entries played early.
    if (entry.offset < m_playedEarlyUpTo && NeedsRelease(entry)) {
        return;
    }
    const auto end = m_entries.begin() + m_count++;
    const auto place = std::partition_point(
        m_entries.begin(), end, [&](const CQueuedMidi& other) { return other.offset <= entry.offset; });
    std::move_backward(place, end, end + 1);
    *place = entry;
}

void CMidiQueue::Dispatch(int64_t begin, int64_t end) {
    const auto queueEnd = m_entries.begin() + m_count;
    const auto firstFrom = [&](int64_t offset) {
        return std::partition_point(m_entries.begin(), queueEnd,
                                    [&](const CQueuedMidi& entry) { return entry.offset < offset; });
    };
    const auto first = firstFrom(begin);
    const auto last = firstFrom(end);
    if (first == last) {
        return;
    }
    for (auto entry = first; entry != last; ++entry) {
        m_dispatcher.ReceiveShortMessage(entry->status, entry->data1, entry->data2);
    }
    std::move(last, queueEnd, first);
    m_count -= last - first;
}

void CMidiQueue::DispatchAll() {
    Dispatch(INT64_MIN, INT64_MAX);
}

void CMidiQueue::MakeRoom() {
    m_playedEarlyUpTo = std::max(m_playedEarlyUpTo, m_entries.back().offset);
    DispatchAll();
}

}  // namespace tessavilan
