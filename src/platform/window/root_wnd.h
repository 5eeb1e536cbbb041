#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/window/backend.h"
#include "platform/window/damage.h"
#include "platform/window/font_cache.h"
#include "platform/window/input_router.h"
#include "platform/window/modal.h"
#include "platform/window/post_queue.h"
#include "platform/window/wnd.h"

namespace tessavilan {

// The top of a tree of windows: one surface, shown through one backend.
//
//     root.Open(OpenEmbeddedWindow(hostWindow, size));
//     panel.Create(root, root.ClientRect());
//     root.Pump();  // at every idle call
//     root.Close();
//
// It can be opened again after Close. The object holds the message queue, so it must outlive every thread
// that may still post to one of its windows. PostKey: any thread. Everything else: one thread at a time. Two
// roots share nothing.
class CRootWnd final : public CWnd {
public:
    CRootWnd();
    ~CRootWnd() override;

    // False when the backend is null or the root is open already.
    bool Open(std::unique_ptr<CWindowBackend> backend);
    // Cancels menus and dialogs, and destroys every window.
    void Close();

    // Delivers posted messages, input and timers, then paints what was invalidated. Never waits.
    void Pump();

    // A key that the host passes on. False, so that the host keeps it, unless a menu or dialog is open.
    bool PostKey(const KeyEvent& event);

    // The user asked the desktop to close this top-level window.
    bool IsCloseRequested() const { return m_closeRequested; }
    // Puts a top-level window in front of the others.
    void Raise();
    // Nothing once the viewer has the document, else why not.
    using DocumentDone = std::function<void(std::optional<DocumentError>)>;
    // Opens a path or URL in the user's viewer. Some pumps later, perhaps many, `done` hears how that went,
    // unless the requesting window has gone by then.
    void OpenDocument(const std::string& document, const CWnd& requester, DocumentDone done);

    // For menus, dialogs and their widgets. Backend and Fonts only while open.
    CWindowBackend& Backend() { return *m_backend; }
    CFontCache& Fonts() { return m_fonts; }
    CModalStack& Modals() { return m_modals; }
    // The parent of menus and dialogs, in front of every other window.
    CWnd& PopupLayer() { return m_popupLayer; }
    Point MousePosition() const { return m_input.MousePosition(); }
    // Where the file dialog was last used.
    const std::string& LastFolder() const { return m_lastFolder; }
    void SetLastFolder(std::string folder) { m_lastFolder = std::move(folder); }

private:
    friend class CInputRouter;
    friend class CModalStack;
    friend class CWnd;

    struct DocumentRequest {
        uint32_t requester;  // a window handle
        DocumentDone done;
    };

    struct Timer {
        uint32_t handle;
        int32_t id;
        uint32_t intervalMs;
        uint32_t startMs;
    };

    uint32_t Register(CWnd& window);
    void Unregister(uint32_t handle);
    CWnd* Find(uint32_t handle) const;

    void OnMessage(const Message& message) override;
    void DeliverMessages();
    void Deliver(const PointerInput& input) { m_input.Deliver(input); }
    void Deliver(const KeyEvent& event) { m_input.Deliver(event); }
    void Deliver(const PastedText& pasted);
    void Deliver(const ExposedArea& exposed) { Invalidate(exposed.area); }
    void Deliver(const CloseRequest& /*request*/) { m_closeRequested = true; }
    void Deliver(const DocumentOutcome& outcome);
    void DeliverTimers();
    void UpdateKeyboardHold();
    void Paint();

    std::unique_ptr<CWindowBackend> m_backend;
    CBitmap m_surface;
    CDamage m_damage;
    CFontCache m_fonts;
    CPostQueue m_queue;
    std::map<uint32_t, CWnd*> m_windows;  // by handle, and so in order of creation
    uint32_t m_lastHandle = 0;
    std::vector<Timer> m_timers;
    std::map<uint32_t, DocumentRequest> m_documentRequests;
    uint32_t m_lastDocumentRequest = 0;
    CInputRouter m_input{*this};
    CWnd m_popupLayer;
    CModalStack m_modals{*this};
    std::string m_lastFolder;
    std::atomic<bool> m_holdsKeyboard = false;
    bool m_pumping = false;
    bool m_closeRequested = false;
};

}  // namespace tessavilan
