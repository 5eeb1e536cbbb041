#pragma once

#include <functional>
#include <string>

#include "platform/file.h"
#include "platform/window/file_request.h"

namespace tessavilan {

class CSynthAccess;
class CWnd;

enum class FileKind { UserTones, ReverbPresets, ChorusPresets, ControlChangeMap, Performance };

// Loads and saves the user's files: asks for the path, and reports whatever goes wrong in a message box.
// An operation returns at once and goes on in dialogs of the owner's, with a copy of this object; closing the
// owner cancels it. The editor's thread.
class CFileOpenSave {
public:
    // Whether the file was loaded and accepted, or written.
    using Done = std::function<void(bool succeeded)>;

    CFileOpenSave(CWnd& owner, CSynthAccess& access) : m_owner(&owner), m_access(&access) {}

    void Load(
        FileKind kind, Done done = [](bool) {}) const;
    // A control change map gets a readable listing beside it, whose fate does not change the outcome.
    void Save(
        FileKind kind, Done done = [](bool) {}) const;

    // The map's path with the extension "txt", and never that path itself.
    static std::string ListingPathOf(const std::string& mapPath);

private:
    void AskPath(FileDialogMode mode, FileKind kind, std::function<void(const std::string& path)> done) const;
    void ConfirmLoad(FileKind kind, const std::string& path, const Done& done) const;
    bool Read(FileKind kind, const CInputFile& file, const std::string& path) const;
    bool Write(FileKind kind, const std::string& path) const;
    void SaveCcMapText(const std::string& path) const;
    // Shows the message of a failure.
    bool Check(FileError error, const std::string& path) const;

    CWnd* m_owner;
    CSynthAccess* m_access;
};

}  // namespace tessavilan
