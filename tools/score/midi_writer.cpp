// A rendition as a standard MIDI file.

#include <bit>

#include "engine/midi.h"
#include "platform/byte_order.h"
#include "score/rendition.h"

namespace tessavilan {
namespace {

constexpr int kMeta = 0xFF;
constexpr int kMetaEndOfTrack = 0x2F;
constexpr int kMetaTempo = 0x51;
constexpr int kMetaTimeSignature = 0x58;

// A time signature states its metronome click in MIDI clocks, of which a quarter note has 24.
constexpr int kClocksPerQuarter = 24;
constexpr int kThirtySecondsPerQuarter = 8;
constexpr int kMicrosecondsPerMinute = 60'000'000;

using Bytes = std::vector<uint8_t>;

// Seven bits a byte, highest first; all but the last have the top bit set.
void AppendVariableLength(Bytes& bytes, int value, bool isLast = true) {
    // The higher bits are written first by the recursion: 200 gives 0x81, for 200 >> 7 with the
    // top bit set, and then 0x48. The value must not be negative.
    if (value > kMidiValueMax) {
        AppendVariableLength(bytes, value >> 7, false);
    }
    bytes.push_back((value & kMidiValueMax) | (isLast ? 0 : 0x80));
}

// The length stands before the content, so the content must be complete by the time of the call.
void AppendChunk(Bytes& file, std::string_view type, const Bytes& content) {
    for (const char letter : type) {
        file.push_back(letter);
    }
    AppendBig<uint32_t>(file, static_cast<uint32_t>(content.size()));
    file.insert(file.end(), content.begin(), content.end());
}

// A multimap keeps messages of equal tick in the order of insertion. Tempos and meter therefore go
// in first, ahead of the notes at tick 0.
Bytes BuildTrack(const Rendition& rendition) {
    std::multimap<int, std::vector<int>> messages;
    for (const auto& [tick, tempo] : rendition.tempos) {
        // A tempo of 120 gives 500,000 microseconds, written as the bytes 07 A1 20.
        const int period = kMicrosecondsPerMinute / tempo;
        messages.insert({tick, {kMeta, kMetaTempo, 3, period >> 16, period >> 8 & 0xFF, period & 0xFF}});
    }
    const Meter& meter = rendition.meter;
    // The unit is written as a power of two, 3 for an eighth.
    messages.insert(
        {0,
         {kMeta, kMetaTimeSignature, 4, meter.beats, std::countr_zero(unsigned(meter.unit)),
          meter.GetPulseTicks() * kClocksPerQuarter / kTicksPerQuarter, kThirtySecondsPerQuarter}});
    for (const RenditionEvent& event : rendition.events) {
        std::vector<int> message = {event.status, event.data1, event.data2};
        // Drops the unused data2 of messages such as a program change.
        message.resize(1 + CountDataBytes(StatusKindOf(event.status)));
        messages.insert({event.tick, message});
    }
    // Inserted last at the last tick, so it ends the track. The meter above ensures that there is
    // a last message.
    messages.insert({messages.rbegin()->first, {kMeta, kMetaEndOfTrack, 0}});

    Bytes track;
    int now = 0;
    for (const auto& [tick, message] : messages) {
        AppendVariableLength(track, tick - now);
        track.insert(track.end(), message.begin(), message.end());
        now = tick;
    }
    return track;
}

}  // namespace

std::vector<uint8_t> BuildMidiFile(const Rendition& rendition) {
    constexpr uint16_t kFormat = 0;
    constexpr uint16_t kTrackCount = 1;
    Bytes header;
    AppendBig<uint16_t>(header, kFormat);
    AppendBig<uint16_t>(header, kTrackCount);
    AppendBig<uint16_t>(header, kTicksPerQuarter);

    Bytes file;
    AppendChunk(file, "MThd", header);
    AppendChunk(file, "MTrk", BuildTrack(rendition));
    return file;
}

}  // namespace tessavilan
