// The registry as a text file: the one named by TESSAVILAN_REGISTRY, else tessavilan/registry.ini in the
// user's configuration folder. A section is a key, a quoted value a string (no escapes), a bare number a
// DWORD:
//
//     [Software\ZIVRON\Tessavilan VST]
//     BaseDataFile="/opt/tessavilan/base.dat"
//     VstAutomation=1
//
// Any other line means nothing, and is kept when a value is written.

#include "platform/registry.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "platform/file.h"
#include "platform/lock.h"
#include "platform/text.h"

namespace tessavilan {
namespace {

// ReadWholeFile refuses a longer file, so both opening a key and writing a value fail on one.
constexpr size_t kMaxFileSize = 1 << 20;

// Held from the read to the write of a change, so that two threads cannot start from the same old
// text and lose one of the values. Readers need no lock, as WriteFileSafely swaps the file whole.
CLock g_writeLock;

// An unset variable and an empty one look the same to the callers, which then take their next
// choice.
std::string GetEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string GetRegistryPath() {
    if (std::string path = GetEnvironment("TESSAVILAN_REGISTRY"); !path.empty()) {
        return path;
    }
    const std::string folder = GetEnvironment("XDG_CONFIG_HOME");
    return (folder.empty() ? GetEnvironment("HOME") + "/.config" : folder) + "/tessavilan/registry.ini";
}

// A line of the key: its heading (no name) or an assignment. All three are views into the file's text.
struct KeyLine {
    // Trimmed, so it leaves out indentation and a carriage return. WithAssignment turns its
    // address into an offset in the text, so it must point into that very text.
    std::string_view line;
    std::string_view name;
    std::string_view data;
};

// Gathers the lines of each section whose heading matches, in file order, so a key split over two
// sections reads as one. The result is empty only when no heading matched; a key without values
// still gives its heading.
std::vector<KeyLine> FindKeyLines(std::string_view text, std::string_view path) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::vector<KeyLine> lines;
    bool inKey = false;
    // The byte order mark is skipped, or a heading on the first line would not start with a
    // bracket. A last line without a line end runs to the end of the text, and the next start then
    // lies past it and ends the loop.
    for (size_t start = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;

        if (line.starts_with('[') && line.ends_with(']')) {
            inKey = EqualsIgnoringCase(Trim(line.substr(1, line.size() - 2)), path);
            if (inKey) {
                lines.push_back({line});
            }
        } else if (const size_t equals = line.find('='); inKey && equals != std::string_view::npos) {
            // Split at the first equals sign, so the data may hold more of them.
            lines.push_back({line, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))});
        }
    }
    return lines;
}

// The whole of the data must be a number that fits 32 bits: "0x10" gives 16, while "12a", "-1",
// "4294967296" and an empty text give nothing.
std::optional<uint32_t> ParseDword(std::string_view data) {
    const bool hexadecimal = data.starts_with("0x") || data.starts_with("0X");
    data.remove_prefix(hexadecimal ? 2 : 0);
    uint32_t value = 0;
    const char* end = data.data() + data.size();
    const auto result = std::from_chars(data.data(), end, value, hexadecimal ? 16 : 10);
    return result.ec == std::errc() && result.ptr == end ? std::optional(value) : std::nullopt;
}

std::string WithAssignment(std::string text, std::string_view path, std::string_view name,
                           const std::string& data) {
    const std::string assignment = std::string(name) + "=" + data;
    const std::vector<KeyLine> lines = FindKeyLines(text, path);
    if (lines.empty()) {
        text += text.empty() || text.ends_with('\n') ? "" : "\n";
        return text + "[" + std::string(path) + "]\n" + assignment + "\n";
    }
    // From the back, because CRegistryKey::Get also lets the last of several equal names hold;
    // changing an earlier one would have no effect on readers.
    for (auto entry = lines.rbegin(); entry != lines.rend(); ++entry) {
        if (EqualsIgnoringCase(entry->name, name)) {
            return text.replace(entry->line.data() - text.data(), entry->line.size(), assignment);
        }
    }
    // The new line follows the key's last one, ahead of any blank lines: "[K]", "A=1", blank,
    // "[L]" becomes "[K]", "A=1", "B=2", blank, "[L]". Without a line end there, it goes at the
    // end of the text.
    const size_t lineEnd = text.find('\n', lines.back().line.data() - text.data());
    return text.insert(std::min(lineEnd, text.size()), "\n" + assignment);
}

// Returning nullopt_t lets a caller set the cause and return an empty optional in one statement.
std::nullopt_t Fail(std::string* cause, std::string text) {
    if (cause != nullptr) {
        *cause = std::move(text);
    }
    return std::nullopt;
}

}  // namespace

std::optional<CRegistryKey> CRegistryKey::Open(std::string_view path, std::string* cause) {
    const std::string file = GetRegistryPath();
    std::vector<uint8_t> bytes;
    if (const FileError error = ReadWholeFile(file, kMaxFileSize, bytes); error != FileError::None) {
        return Fail(cause, Format("Can not read [%s]: %s.", file.c_str(), DescribeFileError(error)));
    }
    const std::vector<KeyLine> lines = FindKeyLines(AsText(bytes), path);
    if (lines.empty()) {
        const std::string key(path);
        return Fail(cause, Format("[%s] has no key [%s].", file.c_str(), key.c_str()));
    }
    CRegistryKey key;
    for (const auto& [line, name, data] : lines) {
        // Two characters at least, or a lone quote would count as both the opening and the closing
        // one. Headings, with their empty data, and unquoted words fit neither branch and are left
        // out.
        if (data.size() >= 2 && data.starts_with('"') && data.ends_with('"')) {
            key.m_values.push_back({std::string(name), std::string(data.substr(1, data.size() - 2))});
        } else if (const auto number = ParseDword(data)) {
            key.m_values.push_back({std::string(name), *number});
        }
    }
    return key;
}

bool CRegistryKey::WriteDword(std::string_view path, std::string_view name, uint32_t value) {
    const CLockGuard guard(g_writeLock);
    const std::string file = GetRegistryPath();
    std::vector<uint8_t> bytes;
    const FileError error = ReadWholeFile(file, kMaxFileSize, bytes);
    // Only a missing file counts as an empty one. Going on after another error would replace a
    // file that could not be read with one holding this value alone.
    if (error == FileError::NotFound) {
        std::error_code ignored;  // the write fails in its turn
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    } else if (error != FileError::None) {
        return false;
    }
    const std::string text = WithAssignment(std::string(AsText(bytes)), path, name, Format("%u", value));
    return WriteFileSafely(file, AsBytes(text)) == FileError::None;
}

}  // namespace tessavilan
