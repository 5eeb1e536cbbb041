#include "platform/file.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

#include "platform/draft_name.h"
#include "platform/win32/wide_text.h"

namespace tessavilan {
namespace {

// ReadFile and WriteFile count in 32 bits.
constexpr size_t kLargestTransfer = 1 << 30;

FileError LastError() {
    switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND: return FileError::NotFound;
        case ERROR_PATH_NOT_FOUND: return FileError::FolderNotFound;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_INVALID_DRIVE:
        case ERROR_DIRECTORY:
        case ERROR_FILENAME_EXCED_RANGE: return FileError::BadPath;
        case ERROR_TOO_MANY_OPEN_FILES: return FileError::TooManyOpenFiles;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT: return FileError::AccessDenied;
        case ERROR_INVALID_HANDLE: return FileError::InvalidFile;
        case ERROR_CURRENT_DIRECTORY: return FileError::RemoveCurrentDirectory;
        case ERROR_SEEK:
        case ERROR_NEGATIVE_SEEK: return FileError::BadSeek;
        case ERROR_CRC:
        case ERROR_GEN_FAILURE:
        case ERROR_IO_DEVICE: return FileError::HardIo;
        case ERROR_SHARING_VIOLATION: return FileError::SharingViolation;
        case ERROR_LOCK_VIOLATION: return FileError::LockViolation;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return FileError::DiskFull;
        case ERROR_HANDLE_EOF: return FileError::EndOfFile;
        default: return FileError::Unspecified;
    }
}

HANDLE AsHandle(intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

OVERLAPPED At(uint64_t offset) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return position;
}

FileError WriteAndFlush(HANDLE file, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        DWORD count = 0;
        if (!WriteFile(file, bytes.data(), static_cast<DWORD>(std::min(bytes.size(), kLargestTransfer)),
                       &count, nullptr)) {
            return LastError();
        }
        bytes = bytes.subspan(count);
    }
    return FlushFileBuffers(file) ? FileError::None : LastError();
}

// Creates a file of a name that nobody else has, beside the target.
HANDLE CreateDraft(const std::string& target, std::wstring& draft) {
    static std::atomic<unsigned> serial = 0;
    HANDLE file;
    do {
        draft = ToWide(NameDraft(target, GetCurrentProcessId(), serial++));
        file =
            CreateFileW(draft.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    } while (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS);
    return file;
}

// A process that cannot be opened for being another user's is running; one that is gone cannot be opened at
// all, or has an exit code.
bool IsRunning(DWORD process) {
    const HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (handle == nullptr) {
        return GetLastError() != ERROR_INVALID_PARAMETER;
    }
    DWORD code = 0;
    const bool running = GetExitCodeProcess(handle, &code) && code == STILL_ACTIVE;
    CloseHandle(handle);
    return running;
}

// The drafts of the target that processes which no longer run left behind, killed before they could rename or
// remove them. A draft of a process that still runs may be in the middle of a save, and stays.
void RemoveAbandonedDrafts(const std::string& target) {
    const size_t slash = target.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const size_t prefix = target.size() - folder.size() + 1;  // the target's own name and the dot
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(ToWide(target + ".*.new").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::string name = FromWide(found.cFileName);
        if (name.size() <= prefix) {
            continue;
        }
        const unsigned long maker = FindDraftMaker(std::string_view(name).substr(prefix));
        if (maker == 0 || maker == GetCurrentProcessId()) {
            continue;
        }
        if (!IsRunning(maker)) {
            DeleteFileW(ToWide(folder + name).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

}  // namespace

const char kPathSeparators[] = "\\/";
const char kLineEnd[] = "\r\n";

FileError CInputFile::Open(const std::string& path) {
    Close();
    // Others may go on reading, writing, renaming or replacing it meanwhile, as the safe writer does.
    const HANDLE file = CreateFileW(ToWide(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // The system refuses a folder as it refuses a file of somebody else's.
        const FileError error = LastError();
        const DWORD attributes = GetFileAttributesW(ToWide(path).c_str());
        return error == FileError::AccessDenied && attributes != INVALID_FILE_ATTRIBUTES &&
                       (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                   ? FileError::NotAFile
                   : error;
    }
    m_handle = reinterpret_cast<intptr_t>(file);
    // A pipe or a device would answer reads in its own time.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        Close();
        return FileError::NotAFile;
    }
    return FileError::None;
}

void CInputFile::Close() {
    if (IsOpen()) {
        CloseHandle(AsHandle(m_handle));
        m_handle = kClosed;
    }
}

uint64_t CInputFile::GetSize() const {
    LARGE_INTEGER size{};
    return IsOpen() && GetFileSizeEx(AsHandle(m_handle), &size) ? static_cast<uint64_t>(size.QuadPart) : 0;
}

FileError CInputFile::Read(uint64_t offset, std::span<uint8_t> destination) const {
    while (!destination.empty()) {
        OVERLAPPED position = At(offset);
        DWORD count = 0;
        if (!ReadFile(AsHandle(m_handle), destination.data(),
                      static_cast<DWORD>(std::min(destination.size(), kLargestTransfer)), &count,
                      &position)) {
            return LastError();
        }
        if (count == 0) {
            return FileError::EndOfFile;
        }
        destination = destination.subspan(count);
        offset += count;
    }
    return FileError::None;
}

FileError WriteFileSafely(const std::string& path, std::span<const uint8_t> bytes) {
    if (path.empty()) {
        return FileError::BadPath;
    }
    // A rename would get past a file's write protection, and past its being a folder or a device.
    const DWORD attributes = GetFileAttributesW(ToWide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
            return FileError::NotAFile;
        }
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            return FileError::AccessDenied;
        }
    }

    std::wstring draft;
    const HANDLE file = CreateDraft(path, draft);
    if (file == INVALID_HANDLE_VALUE) {
        return LastError();
    }
    FileError error = WriteAndFlush(file, bytes);
    if (!CloseHandle(file) && error == FileError::None) {
        error = LastError();
    }
    if (error == FileError::None && !MoveFileExW(draft.c_str(), ToWide(path).c_str(),
                                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = LastError();
    }
    if (error != FileError::None) {
        DeleteFileW(draft.c_str());
    } else {
        RemoveAbandonedDrafts(path);
    }
    return error;
}

// Links are rare on this system; a save replaces one with the file that it writes.
std::string FollowLinks(const std::string& path) {
    return path;
}

FileError RenameFile(const std::string& from, const std::string& to) {
    return MoveFileExW(ToWide(from).c_str(), ToWide(to).c_str(), MOVEFILE_REPLACE_EXISTING) ? FileError::None
                                                                                            : LastError();
}

FileError RenameFileUnlessTaken(const std::string& from, const std::string& to) {
    if (MoveFileExW(ToWide(from).c_str(), ToWide(to).c_str(), 0)) {
        return FileError::None;
    }
    const DWORD error = GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? FileError::AlreadyExists
                                                                       : LastError();
}

bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(ToWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace tessavilan
