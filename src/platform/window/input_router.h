#pragma once

#include <optional>

#include "platform/window/backend.h"

namespace tessavilan {

class CRootWnd;
class CWnd;

// Decides which window of a root gets each input, and keeps the state that this depends on: capture, focus,
// the window under the mouse, a move in progress, the last press. The root's thread.
class CInputRouter {
public:
    explicit CInputRouter(CRootWnd& root) : m_root(root) {}

    void Deliver(const PointerInput& input);
    void Deliver(const KeyEvent& event);

    CWnd* Capture() const { return m_capture; }
    // Tells the window that had it. Null leaves it to nobody.
    void SetCapture(CWnd* window);
    void ReleaseCapture();
    CWnd* Focus() const { return m_focus; }
    void SetFocus(CWnd* window);
    // `grip` is the point of the window that stays under the mouse.
    void BeginMove(CWnd& window, Point grip);

    // Takes capture, focus and hover from a window that can no longer have input, and from all within it.
    void Withdraw(const CWnd& window);
    // The same without telling it, for a window that is gone.
    void Forget(const CWnd& window);
    // Where the mouse was last seen.
    Point MousePosition() const { return m_mouse; }
    void UpdateCursor();
    void Reset();

private:
    struct Press {
        uint32_t handle;
        Point point;
        uint32_t timeMs;
    };

    bool MayHaveInput(const CWnd& window) const;
    CWnd* WindowAt(Point point) const;
    CWnd* MouseTarget() const { return m_capture != nullptr ? m_capture : WindowAt(m_mouse); }
    void SetHover(CWnd* window);
    bool CompletesDoubleClick(const CWnd& target, uint32_t timeMs);
    void ContinueMove(PointerAction action);
    void Dispatch(CWnd& target, const PointerInput& input);
    template <typename Handler>
    void Bubble(CWnd* window, Handler handler);

    CRootWnd& m_root;
    CWnd* m_capture = nullptr;
    CWnd* m_focus = nullptr;
    CWnd* m_hover = nullptr;
    std::optional<Point> m_moveGrip;  // set while the capturing window is being moved
    std::optional<Press> m_lastPress;
    Point m_mouse;
    bool m_leftDown = false;
    CursorShape m_cursor = CursorShape::Arrow;
};

}  // namespace tessavilan
