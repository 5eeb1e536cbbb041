#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/canvas.h"
#include "platform/window/input.h"

namespace tessavilan {

class CRootWnd;

// A posted message. What the three numbers mean is agreed between poster and window.
struct Message {
    uint32_t id = 0;
    uint32_t wParam = 0;
    int32_t lParam = 0;
};

// A light window: a rectangle in a tree under a CRootWnd, which paints it and brings it input.
//
// The object and its window have separate lives: the window exists from Create to Destroy, any number of
// times, and a parent does not own its children's objects. Without a window, operations do nothing. Windows
// are painted back to front, each clipped to its parent, so what a window leaves unpainted shows what lies
// behind it. A handler may destroy any window, and an input, timer or message handler may delete even its own
// object.
//
// Post and Exists: any thread. Everything else: the thread that pumps the root.
class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Destroys the window, too late for a derived OnDestroy: a class that needs it calls Destroy in its own.
    virtual ~CWnd();

    // Creates the window, visible and enabled, in front of its siblings; calls OnCreate, then the parent's
    // OnChildCreated. Fails when it exists already, when the parent does not, or when OnCreate refuses.
    bool Create(CWnd& parent, const Rect& bounds, int32_t id = 0);
    // Cancels the menus and dialogs it owns; then come OnCaptureLost (if it holds the capture), the parent's
    // OnChildDestroyed, OnDestroy, and the end of its children. Its timers and queued messages are dropped.
    void Destroy();
    bool Exists() const { return m_handle.load() != 0; }

    int32_t Id() const { return m_id; }
    CWnd* Parent() const { return m_parent; }
    // Back to front.
    const std::vector<CWnd*>& Children() const { return m_children; }
    // Null without a window.
    CRootWnd* Root() const { return m_root.load(); }
    // True for the window itself and for everything within it.
    bool IsWithin(const CWnd& ancestor) const;

    // In the parent's coordinates.
    const Rect& Bounds() const { return m_bounds; }
    Rect ClientRect() const { return Rect::At({}, m_bounds.GetSize()); }
    void SetBounds(const Rect& bounds);
    // The root's coordinates serve as screen coordinates: menus are placed in them.
    Point ToRoot(Point point) const;
    Point FromRoot(Point point) const { return point - ToRoot({}); }
    void BringToTop();

    void Show(bool visible);
    bool IsVisible() const { return m_visible; }
    // A press on a disabled window, or on one of its children, goes to its parent.
    void Enable(bool enabled);
    bool IsEnabled() const { return m_enabled; }
    // A soft shadow on whatever lies behind the window's edges. Kept from one window to the next.
    void SetDropShadow(bool shadow);

    // Kept from one window to the next. A change invalidates the window.
    const std::string& Text() const { return m_text; }
    void SetText(std::string_view text);

    // Has the area painted at the end of the current pump, or of the next.
    void Invalidate() { Invalidate(ClientRect()); }
    void Invalidate(const Rect& area);

    // While a window holds the capture all mouse input goes to it. Refused to windows behind a menu or
    // dialog.
    void SetCapture();
    // Does nothing unless this window holds it.
    void ReleaseCapture();
    bool HasCapture() const;
    // Refused to windows behind a menu or dialog.
    void SetFocus();
    bool HasFocus() const;
    // Called from OnLButtonDown: the window follows the mouse until the release, never out of reach.
    void BeginMove(const MouseEvent& press);

    // Calls OnTimer at every interval until killed. Setting an id again restarts it.
    void SetTimer(int32_t id, uint32_t intervalMs);
    void KillTimer(int32_t id);
    // Milliseconds, wrapping, on the clock that the timers follow (and that tests advance); 0 without a
    // window.
    uint32_t Now() const;
    uint32_t DoubleClickTime() const;

    // Queues a call of OnMessage. Never allocates, locks or waits, so the audio thread may call it.
    // False when there is no window, or when the queue is full: then OnMessagesLost follows.
    bool Post(const Message& message);

    // Mouse handlers. They are public so that a window can hand an event on to another.
    // A second press in quick succession arrives as OnLButtonDblClk in place of OnLButtonDown.
    virtual void OnLButtonDown(const MouseEvent& /*event*/) {}
    virtual void OnLButtonUp(const MouseEvent& /*event*/) {}
    virtual void OnLButtonDblClk(const MouseEvent& /*event*/) {}
    virtual void OnRButtonDown(const MouseEvent& /*event*/) {}
    virtual void OnMouseMove(const MouseEvent& /*event*/) {}
    // Goes to the window under the mouse, then to its ancestors until one answers true.
    virtual bool OnMouseWheel(const MouseEvent& /*event*/, int32_t /*delta*/) { return false; }

protected:
    virtual bool OnCreate() { return true; }
    virtual void OnDestroy() {}
    virtual void OnChildCreated(int32_t /*id*/) {}
    // Not called for children that go because this window does.
    virtual void OnChildDestroyed(int32_t /*id*/) {}
    // Draws in the window's own coordinates, and changes no window.
    virtual void OnPaint(CCanvas& /*canvas*/) {}
    virtual void OnTextChanged() {}

    virtual CursorShape CursorAt(Point /*point*/) const { return CursorShape::Arrow; }
    virtual void OnMouseLeave() {}
    // The capture went other than by ReleaseCapture: to another window, to a menu or dialog, to the system,
    // or because this window is being hidden, disabled or destroyed. No OnLButtonUp will follow.
    virtual void OnCaptureLost() {}

    virtual void OnFocusChanged(bool /*focused*/) {}
    // Goes to the window with the focus, then to its ancestors until one answers true.
    virtual bool OnKeyDown(const KeyEvent& /*event*/) { return false; }
    // The clipboard's text, some time after CWindowBackend::RequestPaste.
    virtual void OnPaste(std::string_view /*text*/) {}

    virtual void OnTimer(int32_t /*id*/) {}
    virtual void OnMessage(const Message& /*message*/) {}
    // Every window hears this after the queue overflowed, and should read again all that it shows.
    virtual void OnMessagesLost() {}

private:
    friend class CInputRouter;
    friend class CModalStack;
    friend class CRootWnd;

    void Attach(CRootWnd& root, CWnd* parent, const Rect& bounds);
    void Detach();
    // It has no window, or it or an ancestor is losing theirs.
    bool IsGoing() const;
    Rect PaintedBounds() const;
    void InvalidatePaintedBounds();
    void PaintTree(const CCanvas& parentCanvas);

    std::atomic<CRootWnd*> m_root = nullptr;
    std::atomic<uint32_t> m_handle = 0;  // names one life of the window within its root; 0 for none
    CWnd* m_parent = nullptr;
    std::vector<CWnd*> m_children;
    Rect m_bounds;
    int32_t m_id = 0;
    std::string m_text;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_dropShadow = false;
    bool m_destroying = false;
};

}  // namespace tessavilan
