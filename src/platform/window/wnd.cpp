/*
 * Keeps the tree of windows and ties each one to its root. Attach links and registers a window;
 * Destroy runs the handlers and then Detach unlinks it. Areas to repaint travel up through the
 * parents into the root's damage, and PaintTree later walks down from parent to child. Focus,
 * capture, timers and posted messages are held by the root, so most methods first check that the
 * window exists.
 */
#include "platform/window/wnd.h"

#include "platform/window/root_wnd.h"
#include "platform/window/theme.h"

namespace tessavilan {

CWnd::~CWnd() {
    if (Exists()) {
        Root()->m_modals.SilenceOwnedBy(*this);
        // Returns at once if a Destroy is already running further up the stack; the Detach below
        // then removes the pointers that the root and the parent still hold.
        Destroy();
        Detach();  // in case it is being deleted from within its own Destroy
    }
}

bool CWnd::Create(CWnd& parent, const Rect& bounds, int32_t id) {
    if (Exists() || parent.IsGoing()) {
        return false;
    }
    m_id = id;
    Attach(*parent.Root(), &parent, bounds);
    // The window is attached by now, so OnCreate can create children and set timers. It can also
    // destroy the window, which is why Exists is asked again below.
    if (!OnCreate()) {
        Destroy();
    }
    if (!Exists()) {
        return false;
    }
    parent.OnChildCreated(id);
    return true;
}

void CWnd::Attach(CRootWnd& root, CWnd* parent, const Rect& bounds) {
    m_parent = parent;
    m_bounds = bounds;
    m_visible = true;
    m_enabled = true;
    if (parent != nullptr) {
        parent->m_children.push_back(this);
    }
    // The root is stored before the handle, and Detach clears them in reverse, so a window that
    // exists has a root to go with it.
    m_root.store(&root);
    m_handle.store(root.Register(*this));
    InvalidatePaintedBounds();
}

void CWnd::Destroy() {
    if (!Exists() || m_destroying) {
        return;
    }
    // Turns a nested Destroy into a no-op and makes IsGoing true for the whole subtree, so
    // handlers can't create new children in it.
    m_destroying = true;
    // Any of the handlers below may destroy an ancestor, which finishes this window and may delete the
    // object.
    CRootWnd& root = *Root();
    // Looks the handle up in the root rather than reading a member, since this object may be gone
    // after any handler.
    const auto survived = [&root, handle = m_handle.load()] { return root.Find(handle) != nullptr; };

    root.m_modals.AbortOwnedBy(*this);
    if (survived()) {
        root.m_input.Withdraw(*this);
    }
    if (survived() && m_parent != nullptr && !m_parent->m_destroying) {
        m_parent->OnChildDestroyed(m_id);
    }
    if (survived()) {
        OnDestroy();
    }
    if (survived()) {
        Detach();
    }
}

void CWnd::Detach() {
    // Each round takes one child off the list. A child already in its own Destroy would ignore a
    // second call, so it is detached directly.
    while (!m_children.empty()) {
        CWnd& child = *m_children.back();
        child.m_destroying ? child.Detach() : child.Destroy();
    }
    // A child's handlers may have finished this window during the loop.
    if (!Exists()) {
        return;
    }
    // Has to come before m_parent is cleared, as the area is reported through the parent.
    InvalidatePaintedBounds();
    if (m_parent != nullptr) {
        std::erase(m_parent->m_children, this);
    }
    Root()->Unregister(m_handle.exchange(0));
    m_root.store(nullptr);
    m_parent = nullptr;
    m_destroying = false;
}

bool CWnd::IsGoing() const {
    return !Exists() || m_destroying || (m_parent != nullptr && m_parent->IsGoing());
}

bool CWnd::IsWithin(const CWnd& ancestor) const {
    return this == &ancestor || (m_parent != nullptr && m_parent->IsWithin(ancestor));
}

void CWnd::SetBounds(const Rect& bounds) {
    if (bounds != m_bounds) {
        // Both the old and the new place need painting: the old one shows what was behind.
        InvalidatePaintedBounds();
        m_bounds = bounds;
        InvalidatePaintedBounds();
    }
}

// The root's own bounds are not added. A point (2, 3) in a child at (10, 5) of a panel at (100,
// 50) becomes (12, 8), then (112, 58).
Point CWnd::ToRoot(Point point) const {
    return m_parent != nullptr ? m_parent->ToRoot(point + m_bounds.TopLeft()) : point;
}

void CWnd::BringToTop() {
    if (m_parent != nullptr && m_parent->m_children.back() != this) {
        std::erase(m_parent->m_children, this);
        m_parent->m_children.push_back(this);
        InvalidatePaintedBounds();
    }
}

void CWnd::Show(bool visible) {
    if (!Exists() || visible == m_visible) {
        return;
    }
    m_visible = visible;
    // Goes through the parent, because Invalidate on a window just hidden would return early and
    // leave its image standing.
    InvalidatePaintedBounds();
    if (!visible) {
        Root()->m_input.Withdraw(*this);
    }
}

void CWnd::Enable(bool enabled) {
    if (!Exists() || enabled == m_enabled) {
        return;
    }
    m_enabled = enabled;
    Invalidate();
    if (!enabled) {
        Root()->m_input.Withdraw(*this);
    }
}

void CWnd::SetDropShadow(bool shadow) {
    InvalidatePaintedBounds();
    m_dropShadow = shadow;
    InvalidatePaintedBounds();
}

void CWnd::SetText(std::string_view text) {
    if (text != m_text) {
        // Stored before OnTextChanged, so the handler reads the new text, and setting that same
        // text again from there ends at the comparison.
        m_text = text;
        Invalidate();
        OnTextChanged();
    }
}

void CWnd::Invalidate(const Rect& area) {
    if (!Exists() || !m_visible) {
        return;
    }
    // Clipped again at each level on the way up; a hidden ancestor ends the walk.
    const Rect inside = area.Intersection(ClientRect());
    if (m_parent != nullptr) {
        m_parent->Invalidate(inside.Moved(m_bounds.TopLeft()));
    } else {
        Root()->m_damage.Add(inside);
    }
}

Rect CWnd::PaintedBounds() const {
    // The shadow lies outside the window's bounds, so it must be counted both when invalidating
    // and when deciding whether to paint.
    return m_dropShadow ? m_bounds.Inflated(kShadowReach, kShadowReach) : m_bounds;
}

void CWnd::InvalidatePaintedBounds() {
    if (m_parent != nullptr) {
        m_parent->Invalidate(PaintedBounds());
    }
}

void CWnd::PaintTree(const CCanvas& parentCanvas) {
    if (!m_visible || parentCanvas.Clip().Intersection(PaintedBounds()).IsEmpty()) {
        return;
    }
    if (m_dropShadow) {
        PaintShadow(parentCanvas, m_bounds);
    }
    CCanvas canvas = parentCanvas.Within(m_bounds);
    OnPaint(canvas);
    // Children follow the window's own painting in list order, so the last one ends up in front.
    for (CWnd* child : m_children) {
        child->PaintTree(canvas);
    }
}

void CWnd::SetCapture() {
    if (Exists()) {
        Root()->m_input.SetCapture(this);
    }
}

void CWnd::ReleaseCapture() {
    if (HasCapture()) {
        Root()->m_input.ReleaseCapture();
    }
}

bool CWnd::HasCapture() const {
    return Exists() && Root()->m_input.Capture() == this;
}

void CWnd::SetFocus() {
    if (Exists()) {
        Root()->m_input.SetFocus(this);
    }
}

bool CWnd::HasFocus() const {
    return Exists() && Root()->m_input.Focus() == this;
}

void CWnd::BeginMove(const MouseEvent& press) {
    if (m_parent != nullptr) {
        Root()->m_input.BeginMove(*this, press.point);
    }
}

void CWnd::SetTimer(int32_t id, uint32_t intervalMs) {
    if (Exists()) {
        // Leaves one entry per window and id, with its interval counted from now.
        KillTimer(id);
        Root()->m_timers.push_back({m_handle.load(), id, intervalMs, Now()});
    }
}

void CWnd::KillTimer(int32_t id) {
    if (Exists()) {
        std::erase_if(Root()->m_timers,
                      [&](const auto& timer) { return timer.handle == m_handle && timer.id == id; });
    }
}

uint32_t CWnd::Now() const {
    return Exists() ? Root()->Backend().Now() : 0;
}

uint32_t CWnd::DoubleClickTime() const {
    return Exists() ? Root()->Backend().DoubleClickTime() : CWindowBackend::kDefaultDoubleClickMs;
}

bool CWnd::Post(const Message& message) {
    // The window may go between these lines; its handle is not used again, so the message is then dropped.
    CRootWnd* const root = m_root.load();
    const uint32_t handle = m_handle.load();
    return root != nullptr && handle != 0 && root->m_queue.Push({handle, message});
}

}  // namespace tessavilan
