/*
 * Runs one window, embedded in a host's or top-level, on an X connection of its own. NextEvent
 * drains the X queue, turns each event into a backend event or drops it, and then reports a lost
 * press or the outcome of an opened document. Drawing goes the other way and is flushed at once,
 * since nothing here waits for events. An embedded window borrows the keyboard focus from the host
 * while it holds the keyboard, and gives it back afterwards. A top-level window gets its style
 * before it is mapped.
 */
#include <array>
#include <bit>
#include <cmath>

#include "platform/clock.h"
#include "platform/text.h"
#include "platform/window/linux/document_opener.h"
#include "platform/window/linux/x11_display.h"
#include "platform/window/linux/x11_input.h"
#include "platform/window/theme.h"
#include "platform/window/window_system.h"

// After our own headers, which use some of the names that these define as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/shape.h>
#undef CursorShape

namespace tessavilan {
namespace {

constexpr int kDepth = 24;
constexpr int kBitsPerPixel = 32;
// Client messages, selection answers and keyboard mapping changes come without being asked for, so
// Translate handles them though they are not in the mask.
constexpr auto kEventMask =
    ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | LeaveWindowMask;
// By CursorShape.
constexpr std::array<unsigned, 4> kCursorGlyphs{XC_left_ptr, XC_sb_v_double_arrow, XC_sb_h_double_arrow,
                                                XC_xterm};
// Each move of a drag sets a parameter, and may be recorded by the host; some mice report every millisecond.
constexpr Time kShortestMoveIntervalMs = 8;
// A paste is therefore read up to 16384 bytes.
constexpr int kMaxPasteWords = 4096;  // of four bytes

// How many pixels a rounded corner takes from the end of a row, counted from the nearer edge.
int32_t CornerInset(int32_t radius, int32_t row) {
    // The half measures at the middle of the row. With a radius of 8, row 0 rises 7.5 and loses 5
    // pixels, row 3 rises 4.5 and loses 1, and from row 8 on the rise is 0 and nothing is lost.
    const double rise = std::max(radius - row - 0.5, 0.0);
    return static_cast<int32_t>(std::lround(radius - std::sqrt(radius * radius - rise * rise)));
}

// A window on an X connection of its own. The root's thread.
class CX11Backend final : public CWindowBackend {
public:
    // With no parent it is a top-level window. Null without a display that shows 0x00RRGGBB pixels.
    static std::unique_ptr<CX11Backend> Create(Window parent, Size size);

    CX11Backend(X11Display display, Visual* visual, Window parent, Size size);
    // The body runs before the members are destroyed, so the connection is still open here.
    ~CX11Backend() override { XFreeGC(m_display, m_context); }

    void SetTopLevelStyle(const TopLevelStyle& style);
    void Map();

    Size GetSize() const override { return m_size; }
    void* NativeHandle() const override { return reinterpret_cast<void*>(m_window); }
    std::optional<BackendEvent> NextEvent() override;
    void Present(const CBitmap& surface, std::span<const Rect> areas) override;
    void SetCursorShape(CursorShape shape) override;
    void HoldKeyboard(bool hold) override;
    void RequestPaste() override;
    void Raise() override;
    uint32_t Now() const override { return static_cast<uint32_t>(GetClockMs()); }
    void OpenDocument(uint32_t request, const std::string& document) override {
        // An error known at once is queued and not returned, so the caller learns of every outcome
        // through NextEvent.
        if (const std::optional<DocumentError> error = m_opener.Open(request, document)) {
            m_outcomes.push_back({request, error});
        }
    }

private:
    Atom AtomOf(const char* name) const { return XInternAtom(m_display, name, False); }
    void SetProperty(const char* name, Atom type, std::span<const Atom> values);
    void CutCorners(int32_t radius);
    Window FocusedWindow() const;
    void TakeFocus();
    bool IsOnScreen() const;
    bool IsSuperseded(const XMotionEvent& move);
    std::optional<BackendEvent> Translate(XEvent& event);
    std::optional<BackendEvent> ReadPaste(Atom property);

    X11Display m_connection;  // closing it frees all that we made on the server
    Display* m_display;
    Visual* m_visual;
    Size m_size;
    Window m_window;
    GC m_context;
    std::array<Cursor, kCursorGlyphs.size()> m_cursors{};
    bool m_isTopLevel;
    bool m_holdsKeyboard = false;
    // Who had the focus before TakeFocus took it, and gets it back in HoldKeyboard.
    Window m_hostFocus = None;
    int m_hostFocusRevert = RevertToParent;
    bool m_pressed = false;
    Time m_lastMoveTime = 0;
    CDocumentOpener m_opener;
    std::vector<DocumentOutcome> m_outcomes;  // known at once, waiting for the next event
};

std::unique_ptr<CX11Backend> CX11Backend::Create(Window parent, Size size) {
    X11Display display = OpenX11Display();
    XVisualInfo info;
    // Present sends the bitmap's pixels as they are, without converting colours, so the visual
    // must have red in the same bits as MakeColor.
    if (!display ||
        XMatchVisualInfo(display.get(), XDefaultScreen(display.get()), kDepth, TrueColor, &info) == 0 ||
        info.red_mask != MakeColor(255, 0, 0)) {
        return nullptr;
    }
    return std::make_unique<CX11Backend>(std::move(display), info.visual, parent, size);
}

CX11Backend::CX11Backend(X11Display display, Visual* visual, Window parent, Size size)
    : m_connection(std::move(display)),
      m_display(m_connection.get()),
      m_visual(visual),
      m_size(size),
      m_isTopLevel(parent == None) {
    const Window desktop = XDefaultRootWindow(m_display);
    const int screen = XDefaultScreen(m_display);
    const Rect desktopArea{0, 0, XDisplayWidth(m_display, screen), XDisplayHeight(m_display, screen)};
    // An embedded window starts at the top left corner of its parent.
    const Point origin = m_isTopLevel ? desktopArea.Centered(size).TopLeft() : Point{};

    // With a colour map and a border of its own, the window does not depend on the visual of the host's.
    XSetWindowAttributes attributes{};
    attributes.background_pixel = kPanelColor;
    attributes.colormap = XCreateColormap(m_display, desktop, visual, AllocNone);
    attributes.event_mask = kEventMask;
    // The border pixel stays 0 from the cleared structure, but its flag has to be given: otherwise
    // the border is copied from the parent, which the server refuses when the depths differ.
    m_window = XCreateWindow(m_display, m_isTopLevel ? desktop : parent, origin.x, origin.y,
                             static_cast<unsigned>(size.width), static_cast<unsigned>(size.height), 0, kDepth,
                             InputOutput, visual, CWBackPixel | CWBorderPixel | CWColormap | CWEventMask,
                             &attributes);
    m_context = XCreateGC(m_display, m_window, 0, nullptr);
}

void CX11Backend::Map() {
    XMapWindow(m_display, m_window);
    XSync(m_display, False);  // the host, on another connection, may look for the window at once
}

void CX11Backend::SetProperty(const char* name, Atom type, std::span<const Atom> values) {
    // For items of 32 bits Xlib expects an array of long, whatever its size on the platform. Atom
    // is an unsigned long, so the values can be passed as they lie.
    XChangeProperty(m_display, m_window, AtomOf(name), type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
}

void CX11Backend::SetTopLevelStyle(const TopLevelStyle& style) {
    XStoreName(m_display, m_window, style.title.c_str());
    // The plain name above is for window managers that know only the older property; this one is
    // declared as UTF-8.
    XChangeProperty(m_display, m_window, AtomOf("_NET_WM_NAME"), AtomOf("UTF8_STRING"), 8, PropModeReplace,
                    AsBytes(style.title).data(), static_cast<int>(style.title.size()));
    // Asks the window manager to send a message when the user closes the window, which Translate
    // turns into a CloseRequest. Without it, the manager may simply cut the connection.
    SetProperty("WM_PROTOCOLS", XA_ATOM, std::array{AtomOf("WM_DELETE_WINDOW")});

    XSizeHints size{};
    // Equal smallest and largest sizes keep the user from resizing the window; m_size is not
    // updated by any event.
    size.flags = PPosition | PMinSize | PMaxSize;
    size.min_width = size.max_width = m_size.width;
    size.min_height = size.max_height = m_size.height;
    XSetWMNormalHints(m_display, m_window, &size);

    XWMHints hints{};
    hints.flags = InputHint;
    // A window without a frame asks not to be given the keyboard focus.
    hints.input = style.framed ? True : False;
    XSetWMHints(m_display, m_window, &hints);
    if (!style.framed) {
        SetProperty("_NET_WM_WINDOW_TYPE", XA_ATOM, std::array{AtomOf("_NET_WM_WINDOW_TYPE_SPLASH")});
        CutCorners(style.cornerRadius);
    }
}

void CX11Backend::CutCorners(int32_t radius) {
    int eventBase = 0;
    int errorBase = 0;
    if (radius <= 0 || XShapeQueryExtension(m_display, &eventBase, &errorBase) == 0) {
        return;
    }
    std::vector<XRectangle> rows;
    for (int32_t y = 0; y < m_size.height; ++y) {
        // Counting from the nearer edge mirrors the top corners to the bottom: in a height of 100,
        // row 98 has the inset of row 1.
        const int32_t inset = CornerInset(radius, std::min(y, m_size.height - 1 - y));
        rows.push_back({static_cast<int16_t>(inset), static_cast<int16_t>(y),
                        static_cast<uint16_t>(m_size.width - 2 * inset), 1});
    }
    // YXBanded promises the server that the rectangles are sorted by row, which the loop above
    // ensures.
    XShapeCombineRectangles(m_display, m_window, ShapeBounding, 0, 0, rows.data(),
                            static_cast<int>(rows.size()), ShapeSet, YXBanded);
}

std::optional<BackendEvent> CX11Backend::NextEvent() {
    // XPending also sends what is still buffered, and does not wait. Events that translate to
    // nothing are skipped here, so that an empty result does not hide others behind them in the
    // queue.
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (std::optional<BackendEvent> translated = Translate(event)) {
            return translated;
        }
    }
    // When the host hides its window in the middle of a press, no event says so and no release will come.
    if (m_pressed && !IsOnScreen()) {
        // Cleared first, so that the loss is reported once for each press.
        m_pressed = false;
        return PointerInput{PointerAction::Lost};
    }
    if (!m_outcomes.empty()) {
        const DocumentOutcome outcome = m_outcomes.front();
        m_outcomes.erase(m_outcomes.begin());
        return outcome;
    }
    return m_opener.TakeOutcome();
}

bool CX11Backend::IsOnScreen() const {
    XWindowAttributes attributes;
    // Viewable means that all ancestors are mapped too, so this notices when the host hides a
    // window further up. It asks the server and waits for the answer, and NextEvent does so only
    // during a press.
    return XGetWindowAttributes(m_display, m_window, &attributes) != 0 && attributes.map_state == IsViewable;
}

bool CX11Backend::IsSuperseded(const XMotionEvent& move) {
    // A move is dropped only if another one is next in the queue, so the last position before a
    // press or release gets through. After a move at 100 ms, one at 103 followed by another is
    // dropped; one at 106 followed by a release is kept. XPending must come first, since
    // XPeekEvent waits when the queue is empty.
    if (move.time - m_lastMoveTime < kShortestMoveIntervalMs && XPending(m_display) > 0) {
        XEvent next;
        XPeekEvent(m_display, &next);
        if (next.type == MotionNotify) {
            return true;
        }
    }
    m_lastMoveTime = move.time;
    return false;
}

std::optional<BackendEvent> CX11Backend::Translate(XEvent& event) {
    switch (event.type) {
        case Expose:
            return ExposedArea{
                Rect::At({event.xexpose.x, event.xexpose.y}, {event.xexpose.width, event.xexpose.height})};
        case ClientMessage:
            if (static_cast<Atom>(event.xclient.data.l[0]) == AtomOf("WM_DELETE_WINDOW")) {
                return CloseRequest{};
            }
            break;
        case SelectionNotify: return ReadPaste(event.xselection.property);
        case MappingNotify: XRefreshKeyboardMapping(&event.xmapping); break;
        case MotionNotify:
            if (IsSuperseded(event.xmotion)) {
                return std::nullopt;
            }
            break;
        // Only the left button counts: releasing another one during a drag leaves the press
        // standing.
        case ButtonRelease: m_pressed = m_pressed && event.xbutton.button != Button1; break;
        case ButtonPress:
            m_pressed = m_pressed || event.xbutton.button == Button1;
            if (m_holdsKeyboard) {
                TakeFocus();  // the user may have been to another window meanwhile
            }
            break;
        default: break;
    }
    return TranslateX11Input(event);
}

void CX11Backend::Present(const CBitmap& surface, std::span<const Rect> areas) {
    // Describes the bitmap's own memory without copying it. The structure lives on the stack and
    // the pixels belong to the surface, so XDestroyImage must not be called on it.
    XImage image{};
    image.width = surface.Width();
    image.height = surface.Height();
    image.format = ZPixmap;
    image.data = const_cast<char*>(reinterpret_cast<const char*>(surface.Pixels().data()));  // only read
    image.byte_order = image.bitmap_bit_order =
        std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image.bitmap_unit = image.bitmap_pad = image.bits_per_pixel = kBitsPerPixel;
    image.depth = kDepth;
    image.red_mask = m_visual->red_mask;
    image.green_mask = m_visual->green_mask;
    image.blue_mask = m_visual->blue_mask;
    // Works out the row length, left at 0 above, from width and padding, and sets the functions
    // that XPutImage needs. It has to follow the fields it reads.
    XInitImage(&image);
    for (const Rect& area : areas) {
        XPutImage(m_display, m_window, m_context, &image, area.left, area.top, area.left, area.top,
                  static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()));
    }
    XFlush(m_display);
}

void CX11Backend::SetCursorShape(CursorShape shape) {
    const auto index = static_cast<size_t>(shape);
    // The value of the shape is the index, so kCursorGlyphs must keep the order of the
    // enumeration. Each cursor is made on first use and kept until the connection closes.
    if (m_cursors[index] == None) {
        m_cursors[index] = XCreateFontCursor(m_display, kCursorGlyphs[index]);
    }
    XDefineCursor(m_display, m_window, m_cursors[index]);
    XFlush(m_display);
}

Window CX11Backend::FocusedWindow() const {
    Window window = None;
    int revert = 0;
    XGetInputFocus(m_display, &window, &revert);
    return window;
}

void CX11Backend::TakeFocus() {
    // If the window has the focus already, what was noted before must stay: asking again would
    // note this window as the one to give the focus back to.
    if (FocusedWindow() != m_window) {
        XGetInputFocus(m_display, &m_hostFocus, &m_hostFocusRevert);
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
    }
}

void CX11Backend::HoldKeyboard(bool hold) {
    if (m_isTopLevel) {
        return;  // the window manager gives it the focus
    }
    m_holdsKeyboard = hold;
    if (hold) {
        TakeFocus();
    } else if (FocusedWindow() == m_window) {
        // Reached only while the focus is still here; if the user has gone to another window, it
        // is not pulled away from there.
        XSetInputFocus(m_display, m_hostFocus, m_hostFocusRevert, CurrentTime);
    }
    XSync(m_display, False);
}

void CX11Backend::RequestPaste() {
    const Atom clipboard = AtomOf("CLIPBOARD");
    // Only asks. The owner of the clipboard stores the text in a property of this window, named
    // like the selection, and a SelectionNotify event then leads to ReadPaste.
    XConvertSelection(m_display, clipboard, AtomOf("UTF8_STRING"), clipboard, m_window, CurrentTime);
    XFlush(m_display);
}

std::optional<BackendEvent> CX11Backend::ReadPaste(Atom property) {
    Atom type = None;
    int bitsPerItem = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // No property means that nobody owns the clipboard or that the owner cannot give text; no
    // event is reported then. Passing True deletes the property once it has been read to its end.
    if (property == None ||
        XGetWindowProperty(m_display, m_window, property, 0, kMaxPasteWords, True, AnyPropertyType, &type,
                           &bitsPerItem, &count, &remaining, &data) != Success) {
        return std::nullopt;
    }
    // A text too large for one piece is announced by a number instead, and is no name for anything.
    PastedText pasted{bitsPerItem == 8 ? std::string(AsText({data, count})) : std::string()};
    // Xlib allocated the data; the string above is a copy and outlives it.
    XFree(data);
    return pasted;
}

void CX11Backend::Raise() {
    XRaiseWindow(m_display, m_window);
    XFlush(m_display);
}

}  // namespace

std::unique_ptr<CWindowBackend> OpenEmbeddedWindow(void* hostWindow, Size size) {
    // Null has to be caught here, because Create would take it for None and open a top-level
    // window.
    auto backend =
        hostWindow != nullptr ? CX11Backend::Create(reinterpret_cast<Window>(hostWindow), size) : nullptr;
    if (backend) {
        backend->Map();
    }
    return backend;
}

std::unique_ptr<CWindowBackend> OpenTopLevelWindow(const TopLevelStyle& style) {
    auto backend = CX11Backend::Create(None, style.size);
    if (backend) {
        // Comes before Map, because window managers read the type, hints and protocols when a
        // window is mapped.
        backend->SetTopLevelStyle(style);
        backend->Map();
    }
    return backend;
}

}  // namespace tessavilan
