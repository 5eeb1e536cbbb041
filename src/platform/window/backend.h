#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "platform/window/bitmap.h"
#include "platform/window/file_request.h"
#include "platform/window/input.h"

namespace tessavilan {

enum class PointerAction {
    Move,
    LeftDown,
    LeftUp,
    RightDown,
    Wheel,
    Leave,  // left the window with no button down
    Lost,   // the system took the mouse away in the middle of a press
};

// Between LeftDown and LeftUp the backend reports the mouse wherever it is.
struct PointerInput {
    PointerAction action = PointerAction::Move;
    MouseEvent mouse;
    uint32_t timeMs = 0;  // compared only with that of other presses
    int32_t wheelDelta = 0;
};

struct PastedText {
    std::string text;
};

struct ExposedArea {
    Rect area;
};

struct CloseRequest {};

// Why a document was not opened. The numbers, which the user gets to see, are those of the Windows shell;
// that backend may report others.
enum class DocumentError : int32_t {
    FileNotFound = 2,
    PathNotFound = 3,
    AccessDenied = 5,
    OutOfMemory = 8,
    NoViewer = 31,
};

// How a request of CWindowBackend::OpenDocument ended: nothing once the viewer has the document.
struct DocumentOutcome {
    uint32_t request = 0;
    std::optional<DocumentError> error;
};

using BackendEvent =
    std::variant<PointerInput, KeyEvent, PastedText, ExposedArea, CloseRequest, DocumentOutcome>;

// The system's own file dialog while it is open; destroying the object closes it. The root's thread.
class CSystemFileDialog {
public:
    virtual ~CSystemFileDialog() = default;

    // Nothing while the user is still choosing; then the path, empty if they cancelled.
    virtual std::optional<std::string> Result() = 0;
};

// One window of the system, which shows a root's surface and collects its input.
// The root's thread; two backends share nothing.
class CWindowBackend {
public:
    static constexpr uint32_t kPumpIntervalMs = 15;
    static constexpr uint32_t kDefaultDoubleClickMs = 400;

    virtual ~CWindowBackend() = default;

    virtual Size GetSize() const = 0;
    // The system's handle of the window, for use as another's parent.
    virtual void* NativeHandle() const = 0;

    // Where the host's message loop drives the window and no idle calls come, the backend calls `pump` after
    // it has queued an event, and from a system timer every kPumpIntervalMs. That timer is what picks up
    // posts, so a poster never touches the window system. The pump may destroy the backend.
    virtual void SetPump(std::function<void()> /*pump*/) {}
    // Never waits.
    virtual std::optional<BackendEvent> NextEvent() = 0;
    virtual void Present(const CBitmap& surface, std::span<const Rect> areas) = 0;

    virtual void SetCursorShape(CursorShape shape) = 0;
    // Takes the keyboard focus from the host, or gives it back.
    virtual void HoldKeyboard(bool hold) = 0;
    // Answered by a PastedText event if the clipboard holds text.
    virtual void RequestPaste() = 0;
    // Puts a top-level window in front of the others.
    virtual void Raise() = 0;

    virtual uint32_t Now() const = 0;
    virtual uint32_t DoubleClickTime() const { return kDefaultDoubleClickMs; }

    // Hands a path or URL to the user's viewer as one argument, never through a shell, and never waits for
    // it. A DocumentOutcome event with the request number follows once the viewer has taken the document or
    // has failed to, which may be much later.
    virtual void OpenDocument(uint32_t request, const std::string& document) = 0;
    // Null where the system has none: then our own is shown.
    virtual std::unique_ptr<CSystemFileDialog> OpenFileDialog(const FileRequest& /*request*/) {
        return nullptr;
    }
};

}  // namespace tessavilan
