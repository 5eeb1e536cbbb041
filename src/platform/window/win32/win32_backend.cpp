// Windows of the system that show a root's surface. Each keeps a copy of the surface in a bitmap of its own,
// so that it can repaint itself whenever Windows asks, even while a system dialog holds up the pump.

#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>
#include <windowsx.h>

#include <array>
#include <deque>

#include "platform/clock.h"
#include "platform/lock.h"
#include "platform/win32/wide_text.h"
#include "platform/window/theme.h"
#include "platform/window/win32/win32_input.h"
#include "platform/window/window_system.h"

// The linker puts this symbol at the start of the module that the code is linked into, and a
// module's handle is its base address. ThisModule therefore names the library itself, not the
// host's program.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace tessavilan {
namespace {

constexpr UINT_PTR kPumpTimer = 1;
constexpr DWORD kLongestPath = 32768;     // in UTF-16 units, with its terminator
constexpr intptr_t kLastShellError = 32;  // ShellExecute returns more on success
// By CursorShape.
const std::array<LPCWSTR, 4> kCursors{IDC_ARROW, IDC_SIZENS, IDC_SIZEWE, IDC_IBEAM};

HINSTANCE ThisModule() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

// Our window class, registered when first needed and unregistered when the library is unloaded. By then the
// host has closed every editor, and so destroyed every window of the class. Any thread.
class CWindowClass {
public:
    static constexpr wchar_t kName[] = L"TessavilanSurface";

    ~CWindowClass() {
        if (m_registered) {
            UnregisterClassW(kName, ThisModule());
        }
    }

    // The lock makes threads that open their first windows together register the class once. After
    // a failure m_registered stays false, so the next window tries again.
    bool Register(WNDPROC procedure) {
        const CLockGuard guard(m_lock);
        if (!m_registered) {
            WNDCLASSEXW windowClass{};
            windowClass.cbSize = sizeof windowClass;
            windowClass.lpfnWndProc = procedure;
            windowClass.hInstance = ThisModule();
            windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            windowClass.lpszClassName = kName;
            m_registered = RegisterClassExW(&windowClass) != 0;
        }
        return m_registered;
    }

private:
    CLock m_lock;
    bool m_registered = false;
};

CWindowClass g_windowClass;

// The common dialog has run to its end by the time this exists.
class CCommonFileDialog final : public CSystemFileDialog {
public:
    explicit CCommonFileDialog(std::string path) : m_path(std::move(path)) {}
    // Ready at the first call, since the dialog is over. An empty path means that no file was
    // chosen.
    std::optional<std::string> Result() override { return m_path; }

private:
    std::string m_path;
};

// "Performance Files (*.tpe)|*.tpe||" becomes pairs of texts, each with its terminator, and one more.
std::wstring ToDialogFilter(const std::string& filter) {
    std::wstring wide = ToWide(filter);
    // Leaves a single bar at the end, which becomes the terminator of the last text.
    while (wide.ends_with(L"||")) {
        wide.pop_back();
    }
    for (wchar_t& unit : wide) {
        unit = unit == L'|' ? L'\0' : unit;
    }
    // Two zeros close the list even when the filter has no bar at its end: the first then ends the
    // last text, the second the list.
    return wide + std::wstring(2, L'\0');
}

// One system window and the queue of what happened to it. Windows calls WindowProcedure, Handle
// turns the message into an event in m_events, and the pump is then called so that the owner can
// collect it with NextEvent. In the other direction Present copies changed areas into the bitmap
// and onto the screen, and Paint restores the screen from the bitmap alone. A window inside a host
// relies on the host's message loop; a top-level one also fetches its own messages in NextEvent.
class CWin32Backend final : public CWindowBackend {
public:
    // With no parent it is a top-level window. Null if the system would not make one.
    static std::unique_ptr<CWin32Backend> Create(HWND parent, const TopLevelStyle& style);

    explicit CWin32Backend(Size size, bool isTopLevel) : m_size(size), m_isTopLevel(isTopLevel) {}
    ~CWin32Backend() override;

    Size GetSize() const override { return m_size; }
    void* NativeHandle() const override { return m_window; }
    void SetPump(std::function<void()> pump) override;
    std::optional<BackendEvent> NextEvent() override;
    void Present(const CBitmap& surface, std::span<const Rect> areas) override;
    void SetCursorShape(CursorShape shape) override;
    void HoldKeyboard(bool hold) override;
    void RequestPaste() override;
    void Raise() override;
    // Cut to 32 bits, the clock wraps after about 49.7 days. Unsigned subtraction of two times
    // still gives the right interval across one wrap.
    uint32_t Now() const override { return static_cast<uint32_t>(GetClockMs()); }
    uint32_t DoubleClickTime() const override { return GetDoubleClickTime(); }
    void OpenDocument(uint32_t request, const std::string& document) override;
    std::unique_ptr<CSystemFileDialog> OpenFileDialog(const FileRequest& request) override;

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    bool MakeSurface();
    // True when the message was ours to handle.
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void Queue(BackendEvent event) { m_events.push_back(std::move(event)); }
    void QueuePointer(PointerAction action, LPARAM lParam, WPARAM wParam, int32_t wheelDelta = 0);
    void Paint();

    Size m_size;
    bool m_isTopLevel;
    HWND m_window = nullptr;
    HDC m_memory = nullptr;  // holds the bitmap below
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previousBitmap = nullptr;
    Color* m_pixels = nullptr;  // the bitmap's, top row first
    std::function<void()> m_pump;
    std::deque<BackendEvent> m_events;
    CWin32KeyReader m_keys;
    HCURSOR m_cursor = LoadCursorW(nullptr, IDC_ARROW);
    // The window that had the focus before HoldKeyboard took it. It belongs to the host and may be
    // gone when the focus is to go back.
    HWND m_hostFocus = nullptr;
    bool m_holdsKeyboard = false;
    // True from the left button's press until its release or the loss of the capture.
    bool m_pressed = false;
    bool m_trackingLeave = false;
};

std::unique_ptr<CWin32Backend> CWin32Backend::Create(HWND parent, const TopLevelStyle& style) {
    if (!g_windowClass.Register(&WindowProcedure)) {
        return nullptr;
    }
    auto backend = std::make_unique<CWin32Backend>(style.size, parent == nullptr);
    // The surface comes before the window, because creating and showing a window can bring
    // WM_PAINT, which copies from the bitmap.
    if (!backend->MakeSurface()) {
        return nullptr;
    }
    DWORD windowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    DWORD extendedStyle = 0;
    RECT frame{0, 0, style.size.width, style.size.height};
    if (!parent) {
        windowStyle = style.framed ? WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX : WS_POPUP;
        extendedStyle = style.framed ? 0 : WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
        // Grows the frame around the client area, so that the client area keeps exactly the size
        // asked for. Left and top usually become negative by this.
        AdjustWindowRectEx(&frame, windowStyle, FALSE, extendedStyle);
        RECT desktop{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
        // Centres the frame in the work area. OffsetRect moves by a distance, hence the
        // subtraction of the present corner: with a work area from 0 to 1920 and a frame from -8
        // to 408, the shift is 752 + 8 = 760, and the left edge lands on 752.
        OffsetRect(&frame, (desktop.left + desktop.right - (frame.right - frame.left)) / 2 - frame.left,
                   (desktop.top + desktop.bottom - (frame.bottom - frame.top)) / 2 - frame.top);
    }
    // The last argument comes back in WM_NCCREATE, where WindowProcedure ties the window to this
    // object.
    backend->m_window = CreateWindowExW(
        extendedStyle, CWindowClass::kName, ToWide(style.title).c_str(), windowStyle, frame.left, frame.top,
        frame.right - frame.left, frame.bottom - frame.top, parent, nullptr, ThisModule(), backend.get());
    if (!backend->m_window) {
        return nullptr;
    }
    if (!parent) {
        if (!style.framed && style.cornerRadius > 0) {
            const int32_t diameter = 2 * style.cornerRadius;
            // The region leaves out its right and bottom edges, hence the added 1. Once set, it
            // belongs to the system and must not be deleted here.
            SetWindowRgn(
                backend->m_window,
                CreateRoundRectRgn(0, 0, style.size.width + 1, style.size.height + 1, diameter, diameter),
                FALSE);
        }
        // A frameless window appears without being activated, so the focus stays where it was.
        ShowWindow(backend->m_window, style.framed ? SW_SHOW : SW_SHOWNOACTIVATE);
    }
    // Has WM_PAINT delivered at once instead of when a message loop next gets to it.
    UpdateWindow(backend->m_window);
    return backend;
}

CWin32Backend::~CWin32Backend() {
    if (m_window) {
        // Done while the window still exists, so that the focus returns to the host's window.
        HoldKeyboard(false);
        // DestroyWindow sends further messages. With the pointer cleared they go to the default
        // procedure and not to an object that is being destroyed.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
    if (m_memory) {
        // GDI does not delete a bitmap that is selected into a context, so the earlier one goes
        // back in first.
        SelectObject(m_memory, m_previousBitmap);
        DeleteDC(m_memory);
    }
    if (m_bitmap) {
        DeleteObject(m_bitmap);
    }
}

bool CWin32Backend::MakeSurface() {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = m_size.width;
    format.bmiHeader.biHeight = -m_size.height;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;  // 0x00RRGGBB, as our surface has them
    format.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    // The pixels are part of the bitmap: m_pixels is valid until the bitmap is deleted, and is not
    // freed by itself.
    m_bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
    m_memory = CreateCompatibleDC(nullptr);
    // Whatever was made stays in the fields, and the destructor releases it.
    if (!m_bitmap || !m_memory) {
        return false;
    }
    m_pixels = static_cast<Color*>(pixels);
    // A window painted before the first Present shows an even panel colour.
    std::fill_n(m_pixels, static_cast<size_t>(m_size.width) * m_size.height, kPanelColor);
    m_previousBitmap = SelectObject(m_memory, m_bitmap);
    return true;
}

void CWin32Backend::SetPump(std::function<void()> pump) {
    m_pump = std::move(pump);
    // The timer keeps the pump running when there is no input, as Handle returns true for its
    // ticks. Setting it again under the same number replaces it.
    SetTimer(m_window, kPumpTimer, kPumpIntervalMs, nullptr);
}

std::optional<BackendEvent> CWin32Backend::NextEvent() {
    // A window of our own may be up while the host's thread is busy with us, and no loop runs for it.
    for (MSG message; m_isTopLevel && PeekMessageW(&message, m_window, 0, 0, PM_REMOVE);) {
        TranslateMessage(&message);
        // Leads back into WindowProcedure, which adds to m_events and can call the pump again
        // while this call is still running.
        DispatchMessageW(&message);
    }
    if (m_events.empty()) {
        return std::nullopt;
    }
    BackendEvent event = std::move(m_events.front());
    m_events.pop_front();
    return event;
}

// The surface must be as wide and high as the window, since both are indexed with m_size, and the
// areas must lie inside it: nothing is clipped here.
void CWin32Backend::Present(const CBitmap& surface, std::span<const Rect> areas) {
    const HDC screen = GetDC(m_window);
    for (const Rect& area : areas) {
        for (int32_t y = area.top; y < area.bottom; ++y) {
            const size_t row = static_cast<size_t>(y) * m_size.width;
            std::copy_n(surface.Pixels().begin() + row + area.left, area.Width(), m_pixels + row + area.left);
        }
        // Goes straight to the screen, without waiting for a WM_PAINT.
        BitBlt(screen, area.left, area.top, area.Width(), area.Height(), m_memory, area.left, area.top,
               SRCCOPY);
    }
    ReleaseDC(m_window, screen);
}

void CWin32Backend::Paint() {
    PAINTSTRUCT paint;
    // BeginPaint also marks the area as painted; without it Windows would go on sending WM_PAINT.
    const HDC screen = BeginPaint(m_window, &paint);
    const RECT& area = paint.rcPaint;
    BitBlt(screen, area.left, area.top, area.right - area.left, area.bottom - area.top, m_memory, area.left,
           area.top, SRCCOPY);
    EndPaint(m_window, &paint);
}

void CWin32Backend::SetCursorShape(CursorShape shape) {
    m_cursor = LoadCursorW(nullptr, kCursors[static_cast<size_t>(shape)]);
    POINT mouse{};
    // WM_SETCURSOR comes only when the mouse moves, so a mouse resting on the window gets its new
    // shape here.
    if (GetCursorPos(&mouse) && WindowFromPoint(mouse) == m_window) {
        SetCursor(m_cursor);
    }
}

void CWin32Backend::HoldKeyboard(bool hold) {
    if (m_isTopLevel) {
        return;  // it has the focus while it is active
    }
    m_holdsKeyboard = hold;
    // Skipped when the focus is already ours; otherwise m_hostFocus would become our own window
    // and there would be nothing to give back.
    if (hold && GetFocus() != m_window) {
        m_hostFocus = SetFocus(m_window);
    } else if (!hold && GetFocus() == m_window) {
        // Reached only while we still have the focus: if the user has moved on to another window,
        // it stays there. If the host's window is gone, the top-level window around us gets the
        // focus.
        SetFocus(IsWindow(m_hostFocus) ? m_hostFocus : GetAncestor(m_window, GA_ROOT));
    }
}

void CWin32Backend::RequestPaste() {
    // Fails while another program has the clipboard open; the request then ends without an event.
    if (!OpenClipboard(m_window)) {
        return;
    }
    // The handle remains the clipboard's, so it is unlocked after reading but not freed.
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            const size_t units = GlobalSize(data) / sizeof(wchar_t);
            Queue(PastedText{FromWide({text, std::wstring_view(text, units).find(L'\0')})});
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
}

void CWin32Backend::Raise() {
    // The zeros are ignored because of the two flags; only the order of the windows changes.
    SetWindowPos(m_window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (m_isTopLevel) {
        SetForegroundWindow(m_window);
    }
}

// The shell hands a document to the viewer that its type is associated with, and starts no program. It
// knows the outcome when it returns.
void CWin32Backend::OpenDocument(uint32_t request, const std::string& document) {
    const auto code = reinterpret_cast<intptr_t>(
        ShellExecuteW(m_window, L"open", ToWide(document).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    DocumentOutcome outcome{request, std::nullopt};
    if (code <= kLastShellError) {
        // Apart from 0, the shell's code is taken over as it is, so the values of DocumentError
        // have to match those codes.
        outcome.error = code == 0 ? DocumentError::OutOfMemory : static_cast<DocumentError>(code);
    }
    // The outcome travels through the queue like input, with the request's number to tell which
    // document it belongs to.
    Queue(outcome);
}

// Runs the system's dialog to its end: it keeps the host's windows going, and our own pump waits meanwhile.
std::unique_ptr<CSystemFileDialog> CWin32Backend::OpenFileDialog(const FileRequest& request) {
    const std::wstring filter = ToDialogFilter(request.filter);
    const std::wstring extension = ToWide(request.defaultExtension);
    // The dialog writes its answer here. The buffer starts as zeros, which also means that no file
    // name is suggested.
    std::wstring path(kLongestPath, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = m_window;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = kLongestPath;
    // Null tells the dialog to add no extension to a name typed without one.
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    const bool opening = request.mode == FileDialogMode::Open;
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                   (opening ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
    const bool chosen = opening ? GetOpenFileNameW(&dialog) : GetSaveFileNameW(&dialog);
    // c_str() ends the path at its first zero, so the unused rest of the buffer is not converted.
    // Cancelling, like a failure, gives an empty path.
    return std::make_unique<CCommonFileDialog>(chosen ? FromWide(path.c_str()) : std::string());
}

void CWin32Backend::QueuePointer(PointerAction action, LPARAM lParam, WPARAM wParam, int32_t wheelDelta) {
    // These macros keep the sign. During a drag the mouse can be left of or above the window, and
    // -5 would otherwise read as 65531.
    Queue(MakePointerInput(action, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, wParam, wheelDelta));
}

// The returned value decides whether the pump runs, not whether the message was dealt with:
// WM_PAINT is finished here yet gives false, since it leaves nothing to collect. What Windows
// receives as the answer is in result, 0 unless a case sets it.
bool CWin32Backend::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    switch (message) {
        case WM_PAINT: Paint(); return false;
        // Claims that the background is erased. Paint covers the whole area anyway, and erasing
        // first would flicker.
        case WM_ERASEBKGND: result = 1; return false;
        case WM_TIMER: return wParam == kPumpTimer;
        case WM_SETCURSOR:
            // Over the frame Windows picks the shape, such as the arrow on the caption; ours
            // applies to the client area only.
            if (LOWORD(lParam) != HTCLIENT) {
                result = DefWindowProcW(m_window, message, wParam, lParam);
                return false;
            }
            SetCursor(m_cursor);
            result = TRUE;
            return false;
        case WM_GETDLGCODE:
            // If the host's loop handles dialog keys, Tab, Enter and the arrows would move between
            // its controls; this answer claims them for us.
            result = DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
            return false;
        case WM_MOUSEMOVE:
            // Windows reports the leaving once for each request, so the first move after every
            // WM_MOUSELEAVE asks again.
            if (!m_trackingLeave) {
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_window, 0};
                m_trackingLeave = TrackMouseEvent(&track) != 0;
            }
            QueuePointer(PointerAction::Move, lParam, wParam);
            return true;
        case WM_MOUSELEAVE:
            m_trackingLeave = false;
            if (m_pressed) {
                return false;  // the capture goes on reporting
            }
            Queue(PointerInput{PointerAction::Leave});
            return true;
        case WM_LBUTTONDOWN:
            m_pressed = true;
            SetCapture(m_window);
            if (m_holdsKeyboard && GetFocus() != m_window) {
                SetFocus(m_window);  // the user may have been to another window meanwhile
            }
            QueuePointer(PointerAction::LeftDown, lParam, wParam);
            return true;
        case WM_LBUTTONUP:
            // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED before it returns.
            // With m_pressed still set, an ordinary release would be queued as Lost.
            m_pressed = false;
            ReleaseCapture();
            QueuePointer(PointerAction::LeftUp, lParam, wParam);
            return true;
        case WM_RBUTTONDOWN: QueuePointer(PointerAction::RightDown, lParam, wParam); return true;
        case WM_MOUSEWHEEL: {
            POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};  // on the screen
            ScreenToClient(m_window, &point);
            // wParam holds the keys in its low word and the signed turn of the wheel in its high
            // word, so they are passed on separately.
            Queue(MakePointerInput(PointerAction::Wheel, {point.x, point.y}, GET_KEYSTATE_WPARAM(wParam),
                                   GET_WHEEL_DELTA_WPARAM(wParam)));
            return true;
        }
        case WM_CAPTURECHANGED:
            // Another window took the capture in mid-press, so the release may never arrive here.
            // Lost tells the owner to end the press.
            if (m_pressed && reinterpret_cast<HWND>(lParam) != m_window) {
                m_pressed = false;
                Queue(PointerInput{PointerAction::Lost});
                return true;
            }
            return false;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (std::optional<KeyEvent> key = m_keys.OnKeyDown(wParam)) {
                Queue(*key);
                return true;
            }
            // A key that the reader does not take keeps its usual meaning in Windows, as Alt+F4
            // does.
            result = DefWindowProcW(m_window, message, wParam, lParam);
            return false;
        case WM_CHAR:
            if (std::optional<KeyEvent> key = m_keys.OnCharacter(wParam)) {
                Queue(*key);
                return true;
            }
            return false;
        // Only queued: the default procedure would destroy the window at once, whereas here it
        // lives until its owner destroys the backend.
        case WM_CLOSE: Queue(CloseRequest{}); return true;
        default: result = DefWindowProcW(m_window, message, wParam, lParam); return false;
    }
}

LRESULT CALLBACK CWin32Backend::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* const backend =
            static_cast<CWin32Backend*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // CreateWindowExW has not returned yet, but the messages it sends from here on already
        // need m_window in Handle.
        backend->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(backend));
    }
    auto* const backend = reinterpret_cast<CWin32Backend*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Null for messages that precede WM_NCCREATE, such as WM_GETMINMAXINFO, and again once the
    // destructor has cleared it.
    if (!backend) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    LRESULT result = 0;
    if (backend->Handle(message, wParam, lParam, result) && backend->m_pump) {
        // The pump may destroy the backend: nothing of it is touched after.
        const std::function<void()> pump = backend->m_pump;
        // The copy keeps the function alive while it runs, even if m_pump goes with the backend.
        // The answer is in a local variable for the same reason.
        pump();
    }
    return result;
}

}  // namespace

std::unique_ptr<CWindowBackend> OpenEmbeddedWindow(void* hostWindow, Size size) {
    // Create takes a null parent as a wish for a top-level window, so a missing host window has to
    // be turned away here.
    return hostWindow ? CWin32Backend::Create(static_cast<HWND>(hostWindow), {.size = size}) : nullptr;
}

std::unique_ptr<CWindowBackend> OpenTopLevelWindow(const TopLevelStyle& style) {
    return CWin32Backend::Create(nullptr, style);
}

}  // namespace tessavilan
