/*
 * Holds the file code that makes no system calls of its own: wording errors, reading a file whole,
 * joining paths and naming drafts. ReadWholeFile opens a CInputFile and hands over to ReadAll,
 * which checks the size against the limit before it allocates. NameDraft and FindDraftMaker are a
 * pair: a save names its temporary file with the one, and the clean-up afterwards reads the
 * process number back with the other, so their formats must change together.
 */
#include "platform/file.h"

#include <cctype>
#include <cstdio>
#include <string_view>

#include "platform/draft_name.h"
#include "platform/text.h"

namespace tessavilan {

const char* DescribeFileError(FileError error) {
    switch (error) {
        case FileError::NotFound: return "it was not found";
        case FileError::FolderNotFound: return "its folder does not exist";
        case FileError::BadPath: return "its path is invalid";
        case FileError::TooManyOpenFiles: return "too many files are open";
        case FileError::AccessDenied: return "access was denied";
        case FileError::HardIo: return "there was a hardware error";
        case FileError::SharingViolation:
        case FileError::LockViolation: return "another program is using it";
        case FileError::DirectoryFull:
        case FileError::DiskFull: return "the disk is full";
        case FileError::EndOfFile: return "it is too short";
        case FileError::TooLarge: return "it is too long";
        case FileError::AlreadyExists: return "a file of that name exists already";
        case FileError::NotAFile: return "it is not a file";
        default: return "an unspecified error occurred";
    }
}

// The size is asked for once: a file that shrinks before the read makes it fail, and one that
// grows is read up to the old size.
FileError CInputFile::ReadAll(size_t maxSize, std::vector<uint8_t>& bytes) const {
    const uint64_t size = GetSize();
    if (size > maxSize) {
        return FileError::TooLarge;
    }
    std::vector<uint8_t> content(static_cast<size_t>(size));
    const FileError error = Read(0, content);
    if (error == FileError::None) {
        bytes = std::move(content);
    }
    return error;
}

FileError ReadWholeFile(const std::string& path, size_t maxSize, std::vector<uint8_t>& bytes) {
    CInputFile file;
    const FileError error = file.Open(path);
    return error == FileError::None ? file.ReadAll(maxSize, bytes) : error;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    const std::string_view separators = kPathSeparators;
    if (folder.empty() || separators.find(folder.back()) != std::string_view::npos) {
        return folder + name;
    }
    return folder + separators.front() + name;
}

std::string NameDraft(const std::string& target, unsigned long process, unsigned serial) {
    return Format("%s.%lu-%u.new", target.c_str(), process, serial);
}

unsigned long FindDraftMaker(std::string_view suffix) {
    const std::string text(suffix);
    unsigned long process = 0;
    unsigned serial = 0;
    int consumed = 0;
    // sscanf would skip blanks or take a sign before the process number, hence the digit test. The
    // consumed count stays 0 unless ".new" matched, and must cover the whole text: "812-3.new"
    // gives 812, "812-3.new~" gives 0.
    const bool draft = !text.empty() && std::isdigit(static_cast<unsigned char>(text.front())) &&
                       std::sscanf(text.c_str(), "%lu-%u.new%n", &process, &serial, &consumed) == 2 &&
                       static_cast<size_t>(consumed) == text.size();
    return draft ? process : 0;
}

}  // namespace tessavilan
