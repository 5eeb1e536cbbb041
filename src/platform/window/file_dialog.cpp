/*
 * Opens the system's file dialog if the backend provides one, and CFileBrowser otherwise. The
 * system's dialog is polled by a timer from a modal window without area, while the browser is an
 * ordinary modal dialog. Either way `done` gets the path, empty if none was chosen.
 */
#include "platform/window/file_dialog.h"

#include "platform/window/file_browser.h"
#include "platform/window/root_wnd.h"

namespace tessavilan {
namespace {

using PathDone = std::function<void(const std::string& path)>;

// Stands in the modal stack, unseen, for as long as the system's dialog is open.
class CSystemDialogWaiter final : public CModalWnd {
public:
    CSystemDialogWaiter(std::unique_ptr<CSystemFileDialog> dialog, PathDone done)
        : m_dialog(std::move(dialog)), m_done(std::move(done)) {}

private:
    Rect Place(CWnd& /*owner*/) override { return {}; }

    bool OnCreate() override {
        SetTimer(0, CWindowBackend::kPumpIntervalMs);
        return true;
    }

    void OnTimer(int32_t /*id*/) override {
        // No value means that the dialog is still open; an empty path is a result too. It is kept
        // in m_path, which outlives m_dialog: OnDestroy drops that one.
        if (std::optional<std::string> path = m_dialog->Result()) {
            m_path = std::move(*path);
            End();
        }
    }

    void OnDestroy() override { m_dialog.reset(); }
    void OnEnded() override { m_done(m_path); }

    std::unique_ptr<CSystemFileDialog> m_dialog;
    PathDone m_done;
    std::string m_path;
};

}  // namespace

void ShowFileDialog(CWnd& owner, const FileRequest& request, PathDone done) {
    if (auto dialog = owner.Exists() ? owner.Root()->Backend().OpenFileDialog(request) : nullptr) {
        CModalStack::Open(owner, std::make_unique<CSystemDialogWaiter>(std::move(dialog), std::move(done)));
        return;
    }
    auto browser = std::make_unique<CFileBrowser>(request);
    // Moving the pointer leaves the browser where it is, so the reference holds, provided the
    // dialog still exists when the callback runs.
    const std::string& path = browser->ChosenPath();
    ShowDialog(owner, std::move(browser),
               [&path, done = std::move(done)](DialogResult /*result*/) { done(path); });
}

}  // namespace tessavilan
