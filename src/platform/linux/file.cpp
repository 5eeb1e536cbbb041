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
        case EROFS: return FileError::AccessDenied;
        case EISDIR: return FileError::NotAFile;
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
    const FileError error = fstat(static_cast<int>(m_handle), &status) != 0 ? LastError()
                            : S_ISREG(status.st_mode)                       ? FileError::None
                                                                            : FileError::NotAFile;
    if (error != FileError::None) {
        Close();
    }
    return error;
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
    // Saving through a link replaces what it leads to, and keeps the link, even one that leads nowhere yet.
    const std::string target = FollowLinks(path);
    struct stat old;
    if (lstat(target.c_str(), &old) == 0 && S_ISLNK(old.st_mode)) {
        return FileError::BadPath;  // links in a ring, or too many in a row
    }
    const bool replacing = stat(target.c_str(), &old) == 0;
    // A rename would get past a file's write protection, and past its being a folder or a device.
    if (replacing && !S_ISREG(old.st_mode)) {
        return FileError::NotAFile;
    }
    if (replacing && access(target.c_str(), W_OK) != 0) {
        return FileError::AccessDenied;
    }

    std::string draft;
    const int descriptor = CreateDraft(target, draft);
    if (descriptor < 0) {
        return errno == ENOENT ? FileError::FolderNotFound : LastError();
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

std::string FollowLinks(const std::string& path) {
    constexpr int kMaxLinks = 40;  // as many as the system itself follows in one path
    std::string target = path;
    for (int link = 0; link < kMaxLinks; ++link) {
        char next[PATH_MAX];
        const ssize_t length = readlink(target.c_str(), next, sizeof next);
        if (length < 0 || static_cast<size_t>(length) == sizeof next) {
            break;
        }
        // A relative link leads from the folder that holds it.
        const size_t slash = target.rfind('/');
        const std::string_view destination(next, static_cast<size_t>(length));
        target = destination.starts_with('/') || slash == std::string::npos
                     ? std::string(destination)
                     : target.substr(0, slash + 1) + std::string(destination);
    }
    return target;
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
