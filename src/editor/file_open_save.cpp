/*
 * Moves the user's data between the synth and files, as a chain of callbacks. Load asks for a
 * path, opens the file, asks for confirmation, then reads the image and hands it to the synth;
 * Save asks for a path, then fetches the image and writes it. A table indexed by FileKind supplies
 * the names, filters and synth methods, so that one path through the code serves all the kinds.
 * File errors pass through Check, which shows them and tells the caller whether to go on.
 */
#include "editor/file_open_save.h"

#include <memory>
#include <string_view>
#include <vector>

#include "controls/prompts.h"
#include "controls/string_table.h"
#include "params/synth_access.h"
#include "platform/text.h"
#include "platform/window/file_dialog.h"
#include "platform/window/message_box.h"
#include "tonedata/patch_bank.h"

namespace tessavilan {
namespace {

// The user tones are the largest of the files.
constexpr size_t kMaxFileSize = CPatchBank::kUserToneImageSize;
constexpr char kListingExtension[] = ".txt";

// What sets one kind of file apart. The member pointers are called on the synth access, so Read
// and Write need no case for each kind.
struct FileFormat {
    const char* name;
    const char* extension;
    const char* filter;
    std::vector<uint8_t> (CSynthAccess::*getImage)();
    bool (CSynthAccess::*setImage)(std::span<const uint8_t> image);
};

// By FileKind.
constexpr FileFormat kFileFormats[] = {
    {"User Tone", "TTN", "User Tone Files (*.ttn)|*.ttn||", &CSynthAccess::GetUserToneImage,
     &CSynthAccess::SetUserToneImage},
    {"Reverb Preset", "TRV", "Reverb Preset Files (*.trv)|*.trv||", &CSynthAccess::GetReverbPresetImage,
     &CSynthAccess::SetReverbPresetImage},
    {"Chorus Preset", "TCH", "Chorus Preset Files (*.tch)|*.tch||", &CSynthAccess::GetChorusPresetImage,
     &CSynthAccess::SetChorusPresetImage},
    {"Control Change Map", "TCC", "Control Change Map Files (*.tcc)|*.tcc||",
     &CSynthAccess::GetControlChangeMapImage, &CSynthAccess::SetControlChangeMapImage},
    {"Performance", "TPE", "Performance Files (*.tpe)|*.tpe||", &CSynthAccess::GetPerformanceImage,
     &CSynthAccess::SetPerformanceImage},
};

// The enum's value is the row, so the table must keep the order of FileKind: ControlChangeMap is 3
// and finds the row with "TCC". There is no range check.
const FileFormat& FormatOf(FileKind kind) {
    return kFileFormats[static_cast<size_t>(kind)];
}

// Several errors may share a message. A file over the size limit is reported as corrupted, because
// no valid image is that large.
StringId MessageOf(FileError error) {
    switch (error) {
        case FileError::NotFound: return StringId::FileNotFound;
        case FileError::FolderNotFound:
        case FileError::BadPath: return StringId::FileBadPath;
        case FileError::TooManyOpenFiles: return StringId::FileTooManyOpen;
        case FileError::NotAFile:
        case FileError::AccessDenied: return StringId::FileAccessDenied;
        case FileError::InvalidFile: return StringId::FileInvalidHandle;
        case FileError::RemoveCurrentDirectory: return StringId::FileRemoveCurrentFolder;
        case FileError::DirectoryFull: return StringId::FileFolderFull;
        case FileError::BadSeek: return StringId::FileBadSeek;
        case FileError::HardIo: return StringId::FileHardwareError;
        case FileError::SharingViolation: return StringId::FileSharingViolation;
        case FileError::LockViolation: return StringId::FileLockViolation;
        case FileError::DiskFull: return StringId::FileDiskFull;
        case FileError::EndOfFile: return StringId::FileEndReached;
        case FileError::TooLarge: return StringId::FileCorrupted;
        default: return StringId::FileGenericError;
    }
}

std::string WithSystemLineEnds(std::string_view text) {
    std::string converted;
    for (const char& character : text) {
        // Turns "a\nb" into "a", the platform's line end and "b". Other characters pass unchanged,
        // '\r' included, so the text must come with bare '\n' line ends.
        converted += character == '\n' ? std::string_view(kLineEnd) : std::string_view(&character, 1);
    }
    return converted;
}

}  // namespace

void CFileOpenSave::AskPath(FileDialogMode mode, FileKind kind,
                            std::function<void(const std::string& path)> done) const {
    ShowFileDialog(*m_owner, {mode, FormatOf(kind).extension, FormatOf(kind).filter}, std::move(done));
}

bool CFileOpenSave::Check(FileError error, const std::string& path) const {
    // Success shows nothing, so callers can wrap each file operation in this and branch on the
    // result.
    if (error != FileError::None) {
        ShowFailure(*m_owner, FormatString(MessageOf(error), path.c_str()));
    }
    return error == FileError::None;
}

void CFileOpenSave::Load(FileKind kind, Done done) const {
    // The callback holds a copy of this object and not its address, because the caller's object
    // may be gone when the user answers. An empty path means that no file was chosen: the outcome
    // is false, without a message.
    AskPath(FileDialogMode::Open, kind, [*this, kind, done = std::move(done)](const std::string& path) {
        if (path.empty()) {
            done(false);
        } else {
            ConfirmLoad(kind, path, done);
        }
    });
}

void CFileOpenSave::ConfirmLoad(FileKind kind, const std::string& path, const Done& done) const {
    // Opened before the question, so that a file that can't be opened is reported at once instead
    // of after a confirmation. The callback shares ownership, which keeps the file open until the
    // answer comes, after this function has returned.
    const auto file = std::make_shared<CInputFile>();
    if (!Check(file->Open(path), path)) {
        done(false);
        return;
    }
    const MessageContent question{GetString(StringId::ProductName),
                                  FormatString(StringId::ConfirmLoadFile, FormatOf(kind).name),
                                  MessageIcon::Question, MessageButtons::OkCancel};
    ShowMessageBox(*m_owner, question, [*this, kind, file, path, done](DialogResult answer) {
        // Any answer but Ok stops before Read, so the synth's data stays as it is and the outcome
        // is false.
        done(answer == DialogResult::Ok && Read(kind, *file, path));
    });
}

bool CFileOpenSave::Read(FileKind kind, const CInputFile& file, const std::string& path) const {
    std::vector<uint8_t> image;
    if (!Check(file.ReadAll(kMaxFileSize, image), path)) {
        return false;
    }
    // Reached only with the whole file in memory. The synth judges the content: an image that it
    // refuses is reported as corrupted, even though reading it went well.
    const bool accepted = (m_access->*FormatOf(kind).setImage)(image);
    if (!accepted) {
        ShowFailure(*m_owner, GetString(StringId::FileCorrupted));
    }
    return accepted;
}

void CFileOpenSave::Save(FileKind kind, Done done) const {
    AskPath(FileDialogMode::Save, kind, [*this, kind, done = std::move(done)](const std::string& path) {
        done(!path.empty() && Write(kind, path));
    });
}

bool CFileOpenSave::Write(FileKind kind, const std::string& path) const {
    // The image is fetched here, after the dialog, so the file holds the state at the time the
    // path was chosen, not when Save was called.
    const bool written = Check(WriteFileSafely(path, (m_access->*FormatOf(kind).getImage)()), path);
    // The listing follows only a map that was written. It may still be waiting for an answer when
    // this returns.
    if (written && kind == FileKind::ControlChangeMap) {
        SaveCcMapText(ListingPathOf(path));
    }
    return written;
}

std::string CFileOpenSave::ListingPathOf(const std::string& mapPath) {
    // Searching for separators too keeps a dot in a folder name from counting as the start of an
    // extension: for a file "live" in a folder "my.maps" the last hit is the separator, and ".txt"
    // is appended.
    const size_t dot = mapPath.find_last_of(std::string(".") + kPathSeparators);
    const bool replace = dot != std::string::npos && mapPath[dot] == '.' &&
                         !EqualsIgnoringCase(mapPath.substr(dot), kListingExtension);
    // "live.tcc" becomes "live.txt". A map that is itself called "live.txt" gets "live.txt.txt",
    // because the listing would otherwise overwrite it.
    return (replace ? mapPath.substr(0, dot) : mapPath) + kListingExtension;
}

void CFileOpenSave::SaveCcMapText(const std::string& path) const {
    // Taken now, so that it lists the map as it was saved. The facade ends it with a zero, which is no text.
    const std::vector<uint8_t> bytes = m_access->ExportControlChangeMapText();
    // A view into bytes, which must stay alive until the listing has been built from it.
    const std::string_view text = AsText(bytes);
    const std::string listing = WithSystemLineEnds(text.substr(0, text.find('\0')));
    // Holds its own copies of the path and the text, since it may run after this function has
    // returned. The result of Check is dropped: a failure is shown, but the save still counts as
    // done.
    const auto write = [*this, path, listing] { Check(WriteFileSafely(path, AsBytes(listing)), path); };
    // The user picked the path of the map and not this one, so a file that already lies here is
    // replaced only after a Yes.
    if (!FileExists(path)) {
        write();
        return;
    }
    const MessageContent question{GetString(StringId::ProductName),
                                  FormatString(StringId::ConfirmReplaceFile, path.c_str()),
                                  MessageIcon::Warning, MessageButtons::YesNo};
    ShowMessageBox(*m_owner, question, [write](DialogResult answer) {
        if (answer == DialogResult::Yes) {
            write();
        }
    });
}

}  // namespace tessavilan
