#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Paths are UTF-8. Nothing here may be called on the audio thread.

namespace tessavilan {

enum class FileError {
    None,
    Unspecified,
    NotFound,
    FolderNotFound,  // of a file to be made
    BadPath,
    TooManyOpenFiles,
    AccessDenied,
    InvalidFile,
    RemoveCurrentDirectory,
    DirectoryFull,
    BadSeek,
    HardIo,
    SharingViolation,
    LockViolation,
    DiskFull,
    EndOfFile,
    TooLarge,       // longer than the reader was prepared for
    AlreadyExists,  // the new name is taken
    NotAFile,       // a folder, a pipe or a device
};

// A few English words for an error report, such as "the disk is full".
const char* DescribeFileError(FileError error);

// A regular file opened for reading. One thread at a time.
class CInputFile {
public:
    CInputFile() = default;
    ~CInputFile() { Close(); }
    CInputFile(const CInputFile&) = delete;
    CInputFile& operator=(const CInputFile&) = delete;

    [[nodiscard]] FileError Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_handle != kClosed; }

    // The present length in bytes; 0 when closed.
    uint64_t GetSize() const;

    // Fills the whole destination or fails.
    [[nodiscard]] FileError Read(uint64_t offset, std::span<uint8_t> destination) const;

    // A file longer than `maxSize` is TooLarge and is not read. `bytes` is left alone on any failure.
    [[nodiscard]] FileError ReadAll(size_t maxSize, std::vector<uint8_t>& bytes) const;

private:
    static constexpr intptr_t kClosed = -1;

    intptr_t m_handle = kClosed;
};

// Opens the file and reads it as CInputFile::ReadAll does.
[[nodiscard]] FileError ReadWholeFile(const std::string& path, size_t maxSize, std::vector<uint8_t>& bytes);

// Writes beside the file and renames: whatever happens, the path holds the old content or the new, whole.
[[nodiscard]] FileError WriteFileSafely(const std::string& path, std::span<const uint8_t> bytes);

// The path that a link leads to in the end, whether or not a file is there yet; the path itself when it is no
// link, and on Windows, where links are rare.
std::string FollowLinks(const std::string& path);

// Replaces a file that already has the new name.
[[nodiscard]] FileError RenameFile(const std::string& from, const std::string& to);

// Leaves whatever already has the new name alone, and fails with AlreadyExists, even when another process
// takes the name at the same moment.
[[nodiscard]] FileError RenameFileUnlessTaken(const std::string& from, const std::string& to);

// True for a regular file, readable or not.
bool FileExists(const std::string& path);

// Puts a separator between the two unless the folder is empty or ends in one.
std::string JoinPath(const std::string& folder, const std::string& name);

// What separates the names of a path on this system, the usual one first.
extern const char kPathSeparators[];

// What ends a line in this system's text files.
extern const char kLineEnd[];

}  // namespace tessavilan
