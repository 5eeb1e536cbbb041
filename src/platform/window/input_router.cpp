/*
 * Routes pointer and key input to the windows of one root. Pointer input first updates the button
 * state and mouse position, then goes to a running move, or else to the window with the capture
 * or, without one, the innermost window under the mouse. Keys start at the focus, or at the top
 * modal window if the focus may not have them, and climb through the parents until one handles
 * them. Handlers may change capture and focus or destroy windows, so state is set before they are
 * called and read again afterwards.
 */
#include "platform/window/input_router.h"

#include <cstdlib>
#include <utility>

#include "platform/window/root_wnd.h"

namespace tessavilan {
namespace {

// How far the mouse may stray between the presses of a double click.
constexpr int32_t kDoubleClickSlack = 3;

// What stays in view of a window that is dragged over an edge: enough of its title strip to take it by.
constexpr Size kReachableSize{64, 28};

MouseEvent RelativeTo(const CWnd& window, MouseEvent event) {
    event.point = window.FromRoot(event.point);
    return event;
}

// The innermost window at a point of `window`. A disabled one shields what lies behind it.
CWnd* Descend(CWnd& window, Point point) {
    // Searched from the back, so where siblings overlap the later one in the list gets the point.
    const std::vector<CWnd*>& children = window.Children();
    const auto child = std::find_if(children.rbegin(), children.rend(), [point](const CWnd* candidate) {
        return candidate->IsVisible() && candidate->Bounds().Contains(point);
    });
    // The search ends at the first child hit even if it is disabled: the point then goes to the
    // parent, not to a sibling behind.
    if (child == children.rend() || !(*child)->IsEnabled()) {
        return &window;
    }
    return Descend(**child, point - (*child)->Bounds().TopLeft());
}

}  // namespace

void CInputRouter::Deliver(const PointerInput& input) {
    // A move with the button up while m_leftDown is still set means that the release was not seen.
    // The exchange clears the flag, so the capture is taken away once, and a capture without a
    // press is left alone.
    const bool releaseMissed = input.action == PointerAction::Move && !input.mouse.leftButton;
    if ((input.action == PointerAction::Lost || releaseMissed) && std::exchange(m_leftDown, false)) {
        SetCapture(nullptr);
    }
    if (input.action == PointerAction::Leave || input.action == PointerAction::Lost) {
        SetHover(nullptr);
        return;
    }
    m_mouse = input.mouse.point;
    m_leftDown = input.mouse.leftButton;
    if (m_moveGrip) {
        ContinueMove(input.action);
        return;
    }
    // OnMouseLeave may change the capture or the windows, so the target is looked up again after
    // it.
    SetHover(MouseTarget());
    if (CWnd* const target = MouseTarget()) {
        Dispatch(*target, input);
    }
}

void CInputRouter::Dispatch(CWnd& target, const PointerInput& input) {
    const MouseEvent event = RelativeTo(target, input.mouse);
    switch (input.action) {
        case PointerAction::Move: target.OnMouseMove(event); break;
        case PointerAction::LeftDown:
            CompletesDoubleClick(target, input.timeMs) ? target.OnLButtonDblClk(event)
                                                       : target.OnLButtonDown(event);
            break;
        case PointerAction::LeftUp: target.OnLButtonUp(event); break;
        case PointerAction::RightDown: target.OnRButtonDown(event); break;
        case PointerAction::Wheel:
            Bubble(&target, [&](CWnd& window) {
                return window.OnMouseWheel(RelativeTo(window, input.mouse), input.wheelDelta);
            });
            break;
        case PointerAction::Leave:
        case PointerAction::Lost: break;
    }
}

void CInputRouter::Deliver(const KeyEvent& event) {
    CWnd* const target = m_focus != nullptr && MayHaveInput(*m_focus) ? m_focus : m_root.m_modals.Top();
    Bubble(target, [&](CWnd& window) { return window.OnKeyDown(event); });
}

template <typename Handler>
void CInputRouter::Bubble(CWnd* window, Handler handler) {
    while (window != nullptr) {
        // The handler may destroy the window, so its parent is noted as a handle beforehand and
        // looked up afterwards; 0 stands for no parent.
        const uint32_t parent = window->m_parent != nullptr ? window->m_parent->m_handle.load() : 0;
        window = handler(*window) ? nullptr : m_root.Find(parent);
    }
}

void CInputRouter::SetCapture(CWnd* window) {
    if (window == m_capture || (window != nullptr && !MayHaveInput(*window))) {
        return;
    }
    // ContinueMove dereferences m_capture, so a grip must not outlive the capture it was set with.
    m_moveGrip.reset();
    if (CWnd* const loser = std::exchange(m_capture, window)) {
        loser->OnCaptureLost();
    }
}

void CInputRouter::ReleaseCapture() {
    m_capture = nullptr;
    m_moveGrip.reset();
}

void CInputRouter::SetFocus(CWnd* window) {
    if (window == m_focus || (window != nullptr && !MayHaveInput(*window))) {
        return;
    }
    if (CWnd* const loser = std::exchange(m_focus, window)) {
        loser->OnFocusChanged(false);
    }
    // The loser's handler may have moved the focus on; then `window` must not be told that it has
    // it.
    if (window != nullptr && m_focus == window) {
        window->OnFocusChanged(true);
    }
}

void CInputRouter::SetHover(CWnd* window) {
    CWnd* const left = std::exchange(m_hover, window);
    if (left != nullptr && left != window) {
        left->OnMouseLeave();
    }
}

void CInputRouter::BeginMove(CWnd& window, Point grip) {
    // A press that was handed on by a message may arrive after its release.
    if (m_leftDown) {
        SetCapture(&window);
        // SetCapture may have refused, or the old holder may have taken the capture back.
        if (m_capture == &window) {
            m_moveGrip = grip;
        }
    }
}

void CInputRouter::ContinueMove(PointerAction action) {
    CWnd& window = *m_capture;
    const Rect area = window.Parent()->ClientRect();
    const Size size = window.Bounds().GetSize();
    // With an area 800 wide and a window 300 wide, the overhang is 236: the left edge may go from
    // -236 to 736, which leaves 64 pixels in view at either side. The top may not rise above the
    // area, as the title strip would go out of reach.
    const int32_t overhangX = std::max(size.width - kReachableSize.width, 0);
    const int32_t overhangY = std::max(size.height - kReachableSize.height, 0);
    const Rect reach{area.left - overhangX, area.top, area.right + overhangX, area.bottom + overhangY};
    window.SetBounds(Rect::At(window.Parent()->FromRoot(m_mouse) - *m_moveGrip, size).MovedInside(reach));
    if (action == PointerAction::LeftUp) {
        ReleaseCapture();
    }
}

void CInputRouter::Withdraw(const CWnd& window) {
    const auto isAffected = [&window](const CWnd* holder) {
        return holder != nullptr && holder->IsWithin(window);
    };
    if (isAffected(m_hover)) {
        SetHover(nullptr);
    }
    if (isAffected(m_focus)) {
        SetFocus(nullptr);
    }
    if (isAffected(m_capture)) {
        SetCapture(nullptr);
    }
}

void CInputRouter::Forget(const CWnd& window) {
    m_hover = m_hover == &window ? nullptr : m_hover;
    m_focus = m_focus == &window ? nullptr : m_focus;
    if (m_capture == &window) {
        ReleaseCapture();
    }
}

void CInputRouter::UpdateCursor() {
    const CWnd* const target = MouseTarget();
    const CursorShape shape =
        target != nullptr ? target->CursorAt(target->FromRoot(m_mouse)) : CursorShape::Arrow;
    if (std::exchange(m_cursor, shape) != shape) {
        m_root.Backend().SetCursorShape(shape);
    }
}

void CInputRouter::Reset() {
    m_leftDown = false;
    m_cursor = CursorShape::Arrow;
}

bool CInputRouter::MayHaveInput(const CWnd& window) const {
    const CWnd* const modal = m_root.m_modals.Top();
    return !window.IsGoing() && (modal == nullptr || window.IsWithin(*modal));
}

CWnd* CInputRouter::WindowAt(Point point) const {
    CWnd* const modal = m_root.m_modals.Top();
    // With a modal window open, a point outside it hits nothing, not even the root.
    CWnd& top = modal != nullptr ? *modal : m_root;
    return top.Exists() && top.Bounds().Contains(point) ? Descend(top, top.FromRoot(point)) : nullptr;
}

bool CInputRouter::CompletesDoubleClick(const CWnd& target, uint32_t timeMs) {
    const Press press{target.m_handle.load(), m_mouse, timeMs};
    // The difference of unsigned times holds across a wrap: 4294967290 and then 10 are 16 ms
    // apart.
    const bool completes = m_lastPress && m_lastPress->handle == press.handle &&
                           timeMs - m_lastPress->timeMs < target.DoubleClickTime() &&
                           std::abs(press.point.x - m_lastPress->point.x) <= kDoubleClickSlack &&
                           std::abs(press.point.y - m_lastPress->point.y) <= kDoubleClickSlack;
    m_lastPress = press;
    if (completes) {
        m_lastPress.reset();  // a third press begins anew
    }
    return completes;
}

}  // namespace tessavilan
