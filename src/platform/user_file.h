#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tessavilan {

// A file of the user's, at the path that a registry value names, which the instrument reads when it starts
// and writes when it closes. Whatever the path holds by then is kept first, as <name>.bad, <name>.bad-2 and
// so on, unless it is what the instance loaded or what another instance of the process saved there since: a
// file that could not be loaded may still be worth something to its owner, and so may one that was put back
// while the instrument ran. One thread at a time for each object, never the audio thread.
class CUserFile {
public:
    // Takes the content over and answers true, or changes nothing and answers false.
    using Loader = std::function<bool(std::span<const uint8_t>)>;

    // Copies kept of one file, at most, so that failures which repeat cannot fill the disk.
    static constexpr int kMaxKeptCopies = 10;

    // `value` names the file in the registry; `content` says what it holds, as in "the user tones".
    CUserFile(std::string value, std::string content);

    // Reads the path from the value under `productKey` and remembers it, and what it holds, for Save. True
    // when the file has exactly `size` bytes and the loader took them. A file that is there but is refused is
    // reported, once in the process for each content of it; a value that names no file waits for
    // ReportUnnamedUserFiles.
    bool Load(std::string_view productKey, size_t size, const Loader& loader);

    // Keeps what the path holds, unless it is ours, then writes safely. A failure is reported, and so is a
    // copy of a file that changed after Load; without a path nothing is written or said.
    bool Save(std::span<const uint8_t> bytes);

    const std::string& GetPath() const { return m_path; }

    // Points Save at another file, which nobody has read: whatever it holds by then is kept first. A file
    // that Load refused at the old path stays there as it is.
    void SetPath(const std::string& path);

    // What a path holds: its length and a hash of its first megabyte tell one content from another.
    struct Contents {
        enum class Kind : uint8_t { Nothing, Unreadable, Bytes };
        Kind kind = Kind::Nothing;
        uint64_t length = 0;
        size_t hash = 0;

        bool operator==(const Contents&) const = default;
    };

private:
    void ReportRefusal(const char* cause) const;

    std::string m_value;
    std::string m_content;
    std::string m_path;
    Contents m_found;  // at Load, and after each Save
    bool m_refused = false;
    uint64_t m_writesAtLoad = 0;  // saves of the path in the process, by then
};

// Says in one report which registry values have named no file for a Load since the last call, each value once
// in the life of the process. For when an instance has opened: any thread but the audio thread.
void ReportUnnamedUserFiles();

}  // namespace tessavilan
