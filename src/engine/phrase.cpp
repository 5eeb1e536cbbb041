/*
 * Turns the bytes of a Standard MIDI File into a list of note and controller events, timed in
 * frames. ParsePhrase takes the division from the header and walks the track data, where each
 * delta time moves the frame on before its message is read. Channel messages go to
 * ReadChannelMessage, which appends to the list. CTrackReader returns zeros past the end instead
 * of failing, so its callers have to ask IsOverrun.
 */
#include "engine/phrase.h"

#include <algorithm>

#include "engine/midi.h"
#include "platform/byte_order.h"

namespace tessavilan {
namespace {

constexpr size_t kDivisionOffset = 12;
// A 14-byte file header and the 8 bytes that head the track chunk. The chunk's own length is not
// read, so the reader's span runs to the end of the file.
constexpr size_t kTrackDataOffset = 22;

constexpr int kSysExEnd = 0xF7;
constexpr int kMeta = 0xFF;
constexpr int kMetaEndOfTrack = 0x2F;
constexpr int kMetaTempo = 0x51;

// The bytes of a track. Beyond its end it reads zeros and says so.
class CTrackReader {
public:
    explicit CTrackReader(std::span<const uint8_t> track) : m_track(track) {}

    bool IsOverrun() const { return m_position > m_track.size(); }
    int Peek() const { return m_position < m_track.size() ? m_track[m_position] : 0; }

    int ReadByte() {
        const int byte = Peek();
        // Moves on past the end as well, which is what makes IsOverrun true and ends the loops.
        ++m_position;
        return byte;
    }

    uint32_t ReadBigEndian(int length) {
        uint32_t value = 0;
        while (length-- > 0) {
            value = value << 8 | ReadByte();
        }
        return value;
    }

    // Seven bits a byte, the top bit set while more follow: 0x81 0x48 is 1 * 128 + 72 = 200.
    uint32_t ReadVariableLength() {
        uint32_t value = 0;
        int byte;
        do {
            byte = ReadByte();
            value = value << 7 | (byte & kMidiValueMax);
        } while (byte > kMidiValueMax);
        return value;
    }

    void SkipPast(int byte) {
        while (ReadByte() != byte && !IsOverrun()) {
        }
    }

private:
    std::span<const uint8_t> m_track;
    size_t m_position = 0;
};

void ReadChannelMessage(CTrackReader& track, MidiStatus kind, int64_t frame, int transpose,
                        std::vector<CPhraseEvent>& events) {
    const int data1 = track.ReadByte();
    const int data2 = CountDataBytes(kind) == 2 ? track.ReadByte() : 0;
    // A message cut short by the end of the data is dropped; the zeros read in its place would
    // pass for data.
    if (track.IsOverrun() || data1 > kMidiValueMax || data2 > kMidiValueMax) {
        return;
    }
    const auto add = [&](CPhraseEvent::Type type, int first, int second) {
        events.push_back({frame, type, static_cast<uint8_t>(first), static_cast<uint8_t>(second)});
    };
    const int note = std::clamp(data1 + transpose, 0, kMidiValueMax);
    if (kind == kMidiNoteOn && data2 > 0) {
        add(CPhraseEvent::Type::NoteOn, note, data2);
    } else if (kind == kMidiNoteOn || kind == kMidiNoteOff) {
        add(CPhraseEvent::Type::NoteOff, note, 0);
    } else if (kind == kMidiControlChange) {
        add(CPhraseEvent::Type::ControlChange, data1, data2);
    }
}

}  // namespace

std::vector<CPhraseEvent> ParsePhrase(std::span<const uint8_t> file, int transpose, int rate) {
    std::vector<CPhraseEvent> events;
    const int division = file.size() < kTrackDataOffset ? 0 : LoadBig<uint16_t>(file, kDivisionOffset);
    if (division == 0) {
        return events;
    }
    CTrackReader track(file.subspan(kTrackDataOffset));
    double tempo = 0;  // microseconds per quarter note
    int64_t frame = 0;
    int runningStatus = 0;
    while (!track.IsOverrun()) {
        // At 480 ticks a quarter, a tempo of 500000 and a rate of 44100, a delta of 240 moves on
        // 11025 frames. A fraction of a frame is cut off.
        frame += static_cast<int64_t>(track.ReadVariableLength() * tempo * rate / (division * 1e6));
        // A byte without the top bit is left in place, as it is the first data byte of a message
        // with running status.
        const int status = track.Peek() > kMidiValueMax ? track.ReadByte() : runningStatus;
        if (status == kMeta) {
            const int type = track.ReadByte();
            // The data of unused types are read too, to get past them.
            const uint32_t data = track.ReadBigEndian(track.ReadByte());
            if (type == kMetaEndOfTrack) {
                break;
            }
            tempo = type == kMetaTempo ? data : tempo;
        } else if (StatusKindOf(status) == kMidiSystem) {
            track.SkipPast(kSysExEnd);
        } else {
            runningStatus = status;
            ReadChannelMessage(track, StatusKindOf(status), frame, transpose, events);
        }
    }
    return events;
}

}  // namespace tessavilan
