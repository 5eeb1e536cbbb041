#define _FILE_OFFSET_BITS 64

#include "platform/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/draft_name.h"

namespace tessavilan {
namespace {

FileError LastError() {
    switch (errno) {
        case ENOENT: return FileError::NotFound;
        case ENOTDIR:
        case ELOOP:
        case ENAMETOOLONG: return FileError::BadPath;
        case EMFILE:
        case ENFILE: return FileError::TooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR: return FileError::AccessDenied;
        case EBADF: return FileError::InvalidFile;
        case EMLINK: return FileError::DirectoryFull;
        case ESPIPE: return FileError::BadSeek;
        case EIO: return FileError::HardIo;
        case EBUSY:
        case ETXTBSY: return FileError::SharingViolation;
        case EDEADLK: return FileError::LockViolation;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return FileError::DiskFull;
        default: return FileError::Unspecified;
    }
}

FileError WriteAndSync(int descriptor, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(descriptor, bytes.data(), bytes.size());
        if (count >= 0) {
            bytes = bytes.subspan(count);
        } else if (errno != EINTR) {
            return LastError();
        }
    }
    return fsync(descriptor) == 0 ? FileError::None : LastError();
}

// Saving through a link replaces what it points to, and keeps the link.
std::string FollowLinks(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? resolved : path;
}

// Creates a file of a name that nobody else has, beside the target.
int CreateDraft(const std::string& target, std::string& draft) {
    static std::atomic<unsigned> serial = 0;
    int descriptor;
    do {
        draft = NameDraft(target, static_cast<unsigned long>(getpid()), serial++);
        descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (descriptor < 0 && errno == EEXIST);
    return descriptor;
}

// The drafts of the target that processes which no longer run left behind, killed before they could rename or
// remove them. A draft of a process that still runs may be in the middle of a save, and stays.
void RemoveAbandonedDrafts(const std::string& target) {
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "./" : target.substr(0, slash + 1);
    const std::string prefix = target.substr(slash == std::string::npos ? 0 : slash + 1) + ".";
    DIR* const directory = opendir(folder.c_str());
    if (directory == nullptr) {
        return;
    }
    while (const dirent* const entry = readdir(directory)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix)) {
            continue;
        }
        const unsigned long maker = FindDraftMaker(name.substr(prefix.size()));
        if (maker == 0 || maker > INT_MAX || static_cast<pid_t>(maker) == getpid()) {
            continue;
        }
        if (kill(static_cast<pid_t>(maker), 0) != 0 && errno == ESRCH) {
            unlink((folder + entry->d_name).c_str());
        }
    }
    closedir(directory);
}

}  // namespace

const char kPathSeparators[] = "/";
const char kLineEnd[] = "\n";

FileError CInputFile::Open(const std::string& path) {
    Close();
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    m_handle = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (!IsOpen()) {
        return LastError();
    }
    struct stat status;
    if (fstat(static_cast<int>(m_handle), &status) != 0 || !S_ISREG(status.st_mode)) {
        Close();
        return FileError::AccessDenied;
    }
    return FileError::None;
}

void CInputFile::Close() {
    if (IsOpen()) {
        close(static_cast<int>(m_handle));
        m_handle = kClosed;
    }
}

uint64_t CInputFile::GetSize() const {
    struct stat status;
    return IsOpen() && fstat(static_cast<int>(m_handle), &status) == 0 ? status.st_size : 0;
}

FileError CInputFile::Read(uint64_t offset, std::span<uint8_t> destination) const {
    while (!destination.empty()) {
        const ssize_t count = pread(static_cast<int>(m_handle), destination.data(), destination.size(),
                                    static_cast<off_t>(offset));
        if (count > 0) {
            destination = destination.subspan(count);
            offset += count;
        } else if (count == 0) {
            return FileError::EndOfFile;
        } else if (errno != EINTR) {
            return LastError();
        }
    }
    return FileError::None;
}

FileError WriteFileSafely(const std::string& path, std::span<const uint8_t> bytes) {
    if (path.empty()) {
        return FileError::BadPath;
    }
    const std::string target = FollowLinks(path);
    struct stat old;
    const bool replacing = stat(target.c_str(), &old) == 0;
    // A rename would get past a file's write protection, and past its being a device.
    if (replacing && (!S_ISREG(old.st_mode) || access(target.c_str(), W_OK) != 0)) {
        return FileError::AccessDenied;
    }

    std::string draft;
    const int descriptor = CreateDraft(target, draft);
    if (descriptor < 0) {
        return errno == ENOENT ? FileError::BadPath : LastError();
    }
    if (replacing) {
        fchmod(descriptor, old.st_mode & ACCESSPERMS);
    }
    FileError error = WriteAndSync(descriptor, bytes);
    if (close(descriptor) != 0 && error == FileError::None) {
        error = LastError();
    }
    if (error == FileError::None) {
        error = RenameFile(draft, target);
    }
    if (error != FileError::None) {
        unlink(draft.c_str());
    } else {
        RemoveAbandonedDrafts(target);
    }
    return error;
}

FileError RenameFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? FileError::None : LastError();
}

FileError RenameFileUnlessTaken(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return FileError::None;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno == EEXIST ? FileError::AlreadyExists : LastError();
    }
    // A file system that cannot rename so: a second name, which cannot replace anything, then the first goes.
    if (link(from.c_str(), to.c_str()) == 0) {
        return unlink(from.c_str()) == 0 ? FileError::None : LastError();
    }
    if (errno != EPERM && errno != EOPNOTSUPP) {
        return errno == EEXIST ? FileError::AlreadyExists : LastError();
    }
    // Nor links: the name is looked at first, and another process could take it in between.
    struct stat status;
    return lstat(to.c_str(), &status) == 0 ? FileError::AlreadyExists : RenameFile(from, to);
}

bool FileExists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace tessavilan
