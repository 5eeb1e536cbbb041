/*
 * Turns a RIFF WAVE image in memory into a rate and a list of stereo frames. ParseWaveFile uses
 * FindChunk twice over: once on the whole image for the RIFF form, then inside that form for the
 * format and the data.
 */
#include "engine/wave_file.h"

#include "platform/byte_order.h"
#include "platform/text.h"

namespace tessavilan {
namespace {

constexpr size_t kTagSize = 4;
constexpr size_t kChunkHeadSize = kTagSize + sizeof(uint32_t);
constexpr size_t kRateOffset = 4;  // within the "fmt " chunk
constexpr size_t kFrameSize = 2 * sizeof(int16_t);

// The content of the first chunk with this tag; empty when there is none, or it is cut short.
std::span<const uint8_t> FindChunk(std::span<const uint8_t> chunks, std::string_view tag) {
    for (size_t at = 0; at + kChunkHeadSize <= chunks.size();) {
        const size_t size = LoadLittle<uint32_t>(chunks, at + kTagSize);
        const auto rest = chunks.subspan(at + kChunkHeadSize);
        // Compared with what is left rather than added to the position, so a huge size cannot
        // overflow.
        if (size > rest.size()) {
            break;
        }
        if (AsText(chunks.subspan(at, kTagSize)) == tag) {
            return rest.first(size);
        }
        // Chunks start at even distances: one of 5 bytes is followed by a pad byte, and the next
        // begins 14 bytes on.
        at += kChunkHeadSize + size + size % 2;
    }
    return {};
}

}  // namespace

std::optional<StereoRecording> ParseWaveFile(std::span<const uint8_t> file) {
    const auto form = FindChunk(file, "RIFF");
    // This also proves that the form has the four bytes that are cut off below.
    if (!AsText(form).starts_with("WAVE")) {
        return std::nullopt;
    }
    const auto format = FindChunk(form.subspan(kTagSize), "fmt ");
    const auto data = FindChunk(form.subspan(kTagSize), "data");
    if (format.size() < kRateOffset + sizeof(uint32_t) || data.size() < kFrameSize) {
        return std::nullopt;
    }
    StereoRecording recording{.rate = LoadLittle<uint32_t>(format, kRateOffset)};
    if (recording.rate == 0) {
        return std::nullopt;
    }
    recording.frames.reserve(data.size() / kFrameSize);
    // Bytes after the last whole frame are dropped: 10 bytes give two frames.
    for (size_t at = 0; at + kFrameSize <= data.size(); at += kFrameSize) {
        recording.frames.push_back(
            {LoadLittle<int16_t>(data, at), LoadLittle<int16_t>(data, at + sizeof(int16_t))});
    }
    return recording;
}

}  // namespace tessavilan
