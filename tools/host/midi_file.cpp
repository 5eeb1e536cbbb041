/*
 * Reads a standard MIDI file into a Song of timed channel messages, using libsmf for the parsing.
 * Because that library is lenient, ReadMidiFile first checks the size, the header and the presence
 * of all tracks, and then treats a critical log message during loading as a failure. Only a file
 * that passes all this reaches ReadEvents.
 */
#include "host/midi_file.h"

#include <smf.h>

#include <memory>

#include "platform/byte_order.h"
#include "platform/file.h"
#include "platform/text.h"

namespace tessavilan {
namespace {

// 64 MiB, which also keeps the size within the int that the library takes.
constexpr size_t kMaxFileSize = 64 << 20;
constexpr size_t kTagSize = 4;
constexpr size_t kChunkHeadSize = 8;
constexpr size_t kHeaderSize = 14;
constexpr size_t kTrackCountOffset = 10;
constexpr uint8_t kFirstSystemStatus = 0xF0;

// The library takes a file that breaks off for a shorter one, and may read beyond its end.
bool HasAllItsTracks(std::span<const uint8_t> file) {
    int missing = LoadBig<uint16_t>(file, kTrackCountOffset);
    while (missing > 0 && file.size() >= kChunkHeadSize) {
        const size_t size = LoadBig<uint32_t>(file, kTagSize);
        // Subtracting from the remaining size, which is at least a chunk head, cannot wrap.
        if (size > file.size() - kChunkHeadSize) {
            break;
        }
        missing -= AsText(file).starts_with("MTrk") ? 1 : 0;
        file = file.subspan(kChunkHeadSize + size);
    }
    return missing == 0;
}

// The library tells of damage only in its log, and carries on with what it has.
void KeepFirstComplaint(const char*, GLogLevelFlags level, const char* message, void* complaint) {
    // Later messages may only follow from the first, so they are dropped.
    if (auto& text = *static_cast<std::string*>(complaint); text.empty() && (level & G_LOG_LEVEL_CRITICAL)) {
        text = message;
    }
}

Song ReadEvents(smf_t& smf) {
    Song song;
    while (const smf_event_t* event = smf_get_next_event(&smf)) {
        const std::span<const uint8_t> bytes(event->midi_buffer, event->midi_buffer_length);
        // Set for events that are not kept as well, so a late meta event still lengthens the song.
        song.seconds = event->time_seconds;
        // Leaves out system messages and meta events. A two-byte message, such as a program
        // change, gets 0 as its second data byte.
        if (bytes.size() >= 2 && bytes[0] < kFirstSystemStatus) {
            song.events.push_back(
                {song.seconds, {bytes[0], bytes[1], bytes.size() > 2 ? bytes[2] : uint8_t{0}}});
        }
    }
    return song;
}

}  // namespace

std::optional<Song> ReadMidiFile(const std::string& path, std::string& error) {
    const auto refuse = [&](const std::string& reason) {
        error = "cannot read " + path + ": " + reason;
        return std::nullopt;
    };
    std::vector<uint8_t> file;
    if (const FileError failure = ReadWholeFile(path, kMaxFileSize, file); failure != FileError::None) {
        return refuse(DescribeFileError(failure));
    }
    if (file.size() < kHeaderSize || !AsText(file).starts_with("MThd")) {
        return refuse("it is not a standard MIDI file");
    }
    if (!HasAllItsTracks(file)) {
        return refuse("it is cut short");
    }

    std::string complaint;
    // The handler is global to the process and writes to a local string, so it must be put back
    // before this function returns.
    const GLogFunc usualLog = g_log_set_default_handler(&KeepFirstComplaint, &complaint);
    const std::unique_ptr<smf_t, void (*)(smf_t*)> smf(
        smf_load_from_memory(file.data(), static_cast<int>(file.size())), &smf_delete);
    g_log_set_default_handler(usualLog, nullptr);
    // The library may return a song despite a complaint, so either sign is enough to refuse.
    if (!smf || !complaint.empty()) {
        return refuse(complaint.empty() ? "it is damaged" : complaint);
    }
    return ReadEvents(*smf);
}

}  // namespace tessavilan
