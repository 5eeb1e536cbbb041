#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace tessavilan {

// A file of the user's that the instrument reads when it starts and writes when it closes. One that is there
// but could not be loaded may still be worth something to its owner, so it is never just overwritten: it is
// kept as <name>.bad, <name>.bad-2 and so on. One thread at a time, never the audio thread.
class CUserFile {
public:
    // Takes the content over and answers true, or changes nothing and answers false.
    using Loader = std::function<bool(std::span<const uint8_t>)>;

    // Copies kept of one file, at most, so that failures which repeat cannot fill the disk.
    static constexpr int kMaxKeptCopies = 10;

    // Remembers the path for Save. True when the file has exactly `size` bytes and the loader took them.
    bool Load(const std::string& path, size_t size, const Loader& loader);

    // Keeps a file that Load could not use under the first free name of a copy, then writes safely. A failure
    // is reported to the user; an empty path is silently not written.
    bool Save(std::span<const uint8_t> bytes);

    const std::string& GetPath() const { return m_path; }

private:
    bool HoldsRefusedContent() const;

    std::string m_path;
    bool m_refused = false;
    uint64_t m_refusedPrint = 0;
};

}  // namespace tessavilan
