/*
 * Plays a song through a plug-in one full buffer at a time, for both the file renderer and the
 * editor. Each RenderNext queues the events due in its buffer, renders it and notes whether
 * anything sounded. After the song's end it releases all keys and pedals once, then goes on until
 * the tail has died away or run too long.
 */
#include "host/song.h"

#include <algorithm>
#include <cmath>

namespace tessavilan {
namespace {

constexpr float kSilence = 3e-5f;  // -90 dB

// Longer than the longest gap between two echoes of the delay.
constexpr double kSilenceSeconds = 1.5;
constexpr double kMaxTailSeconds = 30.0;

}  // namespace

bool CSongPlayer::RenderNext() {
    const double now = GetSeconds();
    // Both conditions count, as the song may last beyond its last channel message.
    if (m_nextEvent == m_song.events.size() && now >= m_song.seconds) {
        // For a song of 60 s last heard at 62 s, rendering stops at 63.5 s; a sound that never
        // fades is cut at 90 s.
        if (now >= std::min(std::max(m_lastSoundSeconds, m_song.seconds) + kSilenceSeconds,
                            m_song.seconds + kMaxTailSeconds)) {
            return false;
        }
        if (!m_released) {
            ReleaseEverything();
        }
    }
    const int frames = m_plugin.GetMaxFrames();
    // Must come before m_frame advances, because event offsets are relative to the buffer's start.
    QueueDueEvents(m_frame + frames);
    m_plugin.Process(frames);
    m_frame += frames;
    if (!IsOutputSilent()) {
        m_lastSoundSeconds = GetSeconds();
    }
    return true;
}

void CSongPlayer::QueueDueEvents(int64_t endFrame) {
    for (; m_nextEvent < m_song.events.size(); ++m_nextEvent) {
        const SongEvent& event = m_song.events[m_nextEvent];
        // Rounded from the absolute time, so errors do not add up. At 44,100 Hz an event at 1 s is
        // frame 44,100, offset 68 in the 512-frame buffer that starts at 44,032.
        const int64_t frame = std::llround(event.seconds * m_plugin.GetRate());
        // Stopping at the first event that is not yet due relies on events in ascending order of
        // time.
        if (frame >= endFrame) {
            break;
        }
        m_plugin.QueueMidi(event.message, static_cast<int>(frame - m_frame));
    }
}

// As a sequencer does when it stops: a file may end with a key or a pedal still down.
void CSongPlayer::ReleaseEverything() {
    constexpr uint8_t kFirstControlChange = 0xB0, kLastControlChange = 0xBF;
    constexpr uint8_t kHold = 64, kSostenuto = 66, kAllNotesOff = 123;
    // One status for each of the 16 channels, three controllers each: 48 messages at the start of
    // the next buffer.
    for (uint8_t status = kFirstControlChange; status <= kLastControlChange; ++status) {
        for (const uint8_t controller : {kHold, kSostenuto, kAllNotesOff}) {
            m_plugin.QueueMidi({status, controller, 0});
        }
    }
    m_released = true;
}

// Checks all outputs of the instance, even those that the caller does not write.
bool CSongPlayer::IsOutputSilent() const {
    for (int output = 0; output < m_plugin.GetEffect().outputCount; ++output) {
        const auto samples = m_plugin.GetOutput(output);
        if (std::any_of(samples.begin(), samples.end(), [](float x) { return std::abs(x) > kSilence; })) {
            return false;
        }
    }
    return true;
}

}  // namespace tessavilan
