#pragma once

#include <functional>
#include <string>

#include "platform/window/dialog.h"
#include "platform/window/edit.h"
#include "platform/window/file_list.h"
#include "platform/window/file_request.h"

namespace tessavilan {

// Our own file dialog. It opens in the folder where its root's last one was left. The root's thread.
class CFileBrowser final : public CDialog {
public:
    // The ids of its widgets.
    enum Id : int32_t { kFolderId = 1, kListId, kNameId };

    explicit CFileBrowser(const FileRequest& request);

    // Empty unless it ended with Ok.
    const std::string& ChosenPath() const { return m_chosenPath; }

private:
    void OnInitDialog() override;
    void OnOK() override;

    // False when the folder cannot be read.
    bool ShowFolder(const std::string& folder);
    void EnterFolder(const std::string& folder);
    void OnSelectionChanged();
    void OpenSelection();
    void ChooseFile(const std::string& path);
    void Finish(const std::string& path);
    void Warn(const std::string& text);

    FileDialogMode m_mode;
    std::string m_defaultExtension;  // with its dot, in lower case
    std::string m_kindDescription;
    std::string m_listedExtension;  // with its dot; empty lists every file
    std::string m_folder;
    std::string m_chosenPath;

    CComboBox m_ancestors;  // the folder shown, then each one above it
    CButton m_up{"Up"};
    CButton m_home{"Home"};
    CFileList m_list;
    CEdit m_name;
};

}  // namespace tessavilan
