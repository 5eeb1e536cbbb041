/*
 * Decodes a sound held in memory to mono float samples through libsndfile, whose virtual I/O
 * callbacks read the bytes by way of MemoryFile. DecodeVorbis owns the MemoryFile and Open passes
 * on its address, so it has to outlive the handle, up to sf_close.
 */
#include "soundset/vorbis.h"

#include <sndfile.h>

#include <algorithm>
#include <mutex>

namespace tessavilan {
namespace {

constexpr sf_count_t kMostSamples = 1 << 24;

struct MemoryFile {
    std::span<const uint8_t> bytes;
    sf_count_t position = 0;

    static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t GetLength(void* self) { return std::ssize(Of(self).bytes); }
    static sf_count_t Tell(void* self) { return Of(self).position; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        const sf_count_t origin = whence == SEEK_CUR ? Tell(self) : whence == SEEK_END ? GetLength(self) : 0;
        // Clamping keeps the position within the bytes, so that Read never gets a negative
        // remainder: in 100 bytes, a seek to 110 lands on 100.
        return Of(self).position = std::clamp<sf_count_t>(origin + offset, 0, GetLength(self));
    }

    static sf_count_t Read(void* destination, sf_count_t wanted, void* self) {
        const sf_count_t count = std::min(wanted, GetLength(self) - Tell(self));
        std::copy_n(Of(self).bytes.begin() + Tell(self), count, static_cast<uint8_t*>(destination));
        Of(self).position += count;
        return count;
    }
};

// Opening a file writes to globals of the library.
std::mutex g_openLock;

SNDFILE* Open(MemoryFile& memory, SF_INFO& info) {
    SF_VIRTUAL_IO io{MemoryFile::GetLength, MemoryFile::Seek, MemoryFile::Read, nullptr, MemoryFile::Tell};
    // Held for the opening alone, so that threads can decode side by side.
    const std::lock_guard hold(g_openLock);
    return sf_open_virtual(&io, SFM_READ, &info, &memory);
}

}  // namespace

std::vector<float> DecodeVorbis(std::span<const uint8_t> stream) {
    MemoryFile memory{stream};
    SF_INFO info{};
    SNDFILE* file = Open(memory, info);
    if (file == nullptr) {
        return {};
    }
    // With several channels or too many frames this stays empty; the read below then asks for 0
    // samples, gets 0, and the file is still closed.
    std::vector<float> samples(info.channels == 1 && info.frames <= kMostSamples ? info.frames : 0);
    if (sf_read_float(file, samples.data(), std::ssize(samples)) != std::ssize(samples)) {
        samples.clear();
    }
    sf_close(file);
    return samples;
}

}  // namespace tessavilan
