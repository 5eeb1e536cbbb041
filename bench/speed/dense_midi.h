#pragma once

#include <deque>
#include <random>

#include "workload.h"

namespace tessavilan {

// Far more than a musician would send, and the same in every run: on all channels, a stream of notes that
// overruns the polyphony limit, chords of them at one instant, controller sweeps, bends and program changes.
// One thread.
class CDenseMidi {
public:
    // Switches on every part's equaliser.
    explicit CDenseMidi(CHostedPlugin& plugin);

    // Queues the events of the next buffer.
    void QueueBuffer();

    int CountEvents() const { return m_events; }

private:
    struct Note {
        int channel;
        int key;
    };

    int Draw(int count) { return static_cast<int>(m_random() % count); }
    void Queue(int offset, MidiStatus kind, int channel, int data1, int data2 = 0);
    void QueueNote(int offset);
    void QueueProgramChange(int offset);

    CHostedPlugin& m_plugin;
    std::minstd_rand m_random;
    std::deque<Note> m_held;
    int m_buffers = 0;
    int m_events = 0;
};

}  // namespace tessavilan
