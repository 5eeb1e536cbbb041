#pragma once

#include <vector>

#include "host/hosted_plugin.h"

namespace tessavilan {

struct SongEvent {
    double seconds;
    MidiMessage message;
};

struct Song {
    std::vector<SongEvent> events;  // in time order
    double seconds = 0.0;           // at least that of the last event
};

// Plays a song into a started instance, a buffer at a time, and then lets it ring out. One thread.
class CSongPlayer {
public:
    // Both must outlive the player.
    CSongPlayer(CHostedPlugin& plugin, const Song& song) : m_plugin(plugin), m_song(song) {}

    // Leaves the next buffer in the instance's outputs. False, instead, once the sound has died away.
    bool RenderNext();

    double GetSeconds() const { return static_cast<double>(m_frame) / m_plugin.GetRate(); }

private:
    void QueueDueEvents(int64_t endFrame);
    void ReleaseEverything();
    bool IsOutputSilent() const;

    CHostedPlugin& m_plugin;
    const Song& m_song;
    size_t m_nextEvent = 0;
    int64_t m_frame = 0;
    double m_lastSoundSeconds = 0.0;
    bool m_released = false;
};

}  // namespace tessavilan
