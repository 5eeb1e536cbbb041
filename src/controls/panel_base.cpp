/*
 * Ties a window to the synthesizer's notifications and to the controls that its layout describes.
 * Creating the window registers the panel as a listener and builds the controls, and destroying it
 * undoes both. OnParameterChanged only filters and posts; OnMessage later sorts what arrives into
 * ticks, commands, value changes and chosen tones, each with its own virtual method.
 */
#include "controls/panel_base.h"

#include "controls/control_factory.h"
#include "controls/patch_list.h"
#include "params/synth_access.h"

namespace tessavilan {

CPanelBase::CPanelBase(const PanelLayout& layout, PanelKind kind, ControlLife controlLife)
    : m_layout(&layout),
      m_kind(kind),
      m_controlLife(controlLife),
      m_background(layout.background),
      m_savedPosition(layout.position) {
    SetDropShadow(kind != PanelKind::Fixed);
}

CPanelBase::~CPanelBase() {
    // Virtual calls from here no longer reach a derived class, so an override of OnDestroy runs
    // only if the window was closed earlier.
    Destroy();
}

bool CPanelBase::Create(CWnd& parent, CSynthAccess& access, Point position) {
    if (Exists()) {
        return false;
    }
    // Has to be set before the window is created, since OnCreate registers the panel with it.
    m_access = &access;
    return CWnd::Create(parent, BoundsAt(position), static_cast<int32_t>(m_layout->windowId));
}

bool CPanelBase::Open(CWnd& parent, CSynthAccess& access) {
    if (!Exists()) {
        return Create(parent, access, m_savedPosition);
    }
    BringToTop();
    return true;
}

bool CPanelBase::OnCreate() {
    // Listening starts before the controls read their values, so that no change falls in between.
    m_access->AddListener(*this);
    CreateAll();
    SetFocus();
    return true;
}

void CPanelBase::OnDestroy() {
    if (m_kind == PanelKind::Floating) {
        // Read here because the window still has its bounds; the next Open passes this position to
        // Create.
        m_savedPosition = Bounds().TopLeft();
    }
    m_access->RemoveListener(*this);
    if (m_controlLife == ControlLife::WithWindow) {
        DeleteAll();
    } else {
        DestroyAll();
    }
}

void CPanelBase::CreateControls(const PanelLayout& layout) {
    // Emptying the list makes CreateAll build controls from the new layout instead of reusing the
    // old ones. Without a window, that waits until OnCreate.
    DeleteAll();
    m_layout = &layout;
    m_background = CCachedBitmap(layout.background);
    if (Exists()) {
        SetBounds(BoundsAt(Bounds().TopLeft()));
        Invalidate();
        CreateAll();
    }
}

void CPanelBase::CreateAll() {
    // Controls kept from an earlier window are still in the list and only get new windows below.
    // An item for which MakeControl returns null is skipped.
    if (Controls().empty()) {
        for (const LayoutItem& item : m_layout->items) {
            if (std::unique_ptr<CSkinWnd> control = MakeControl(item)) {
                AddControl(std::move(control));
            }
        }
    }
    for (const auto& control : Controls()) {
        control->Create(*this);
    }
    OnControlsCreated();
}

std::unique_ptr<CSkinWnd> CPanelBase::MakeControl(const LayoutItem& item) {
    return MakeSkinControl(item);
}

// The press ends before the part changes, so the control still finishes it with the old part.
// Setting the same part again leaves a press alone.
void CPanelBase::SetPart(int part) {
    const auto isPressed = [](const CWnd* child) { return child->HasCapture(); };
    if (part != GetPart() && std::any_of(Children().begin(), Children().end(), isPressed)) {
        // Losing the capture is what ends a press.
        SetCapture();
        ReleaseCapture();
    }
    CCtrlList::SetPart(part);
}

void CPanelBase::DrawBackground(CCanvas& canvas) {
    m_background.BlitBitmapRect(canvas, {}, ClientRect());
}

void CPanelBase::OnParameterChanged(ParamId code) {
    if (Follows(code)) {
        PostChange(code);
    }
}

void CPanelBase::PostChange(ParamId code) {
    Post({WM_PANEL_NOTIFY, PN_PARAM_CHANGED, static_cast<int32_t>(code)});
}

void CPanelBase::OnMessage(const Message& message) {
    if (message.id == WM_PANEL_NOTIFY) {
        OnPanelNotify(message.wParam, message.lParam);
    } else if (message.id == WM_TONE_SELECTED) {
        OnToneSelected(PartOf(message.wParam), CPatchList::SelectedTone(message));
    }
}

void CPanelBase::OnPanelNotify(uint32_t what, int32_t value) {
    if (what == PN_TICK) {
        OnUpdateTick();
    } else if (what == PN_PARAM_CHANGED) {
        const auto code = static_cast<ParamId>(value);
        // A posted change carries only its code, hence the value 0; a control of this panel that
        // reports a command takes the last branch, with its value.
        if (CategoryOf(code) == kParamCommand) {
            OnEditorCommand(code, 0);
        } else {
            OnValueChanged(code);
        }
    } else if (CategoryOf(what) == kParamCommand) {
        OnEditorCommand(what, value);
    }
}

void CPanelBase::OnValueChanged(ParamId code) {
    if (CategoryOf(code) == kParamAll) {
        UpdateAll();
    } else {
        UpdateByResolvedId(code);
    }
}

void CPanelBase::OnLButtonDown(const MouseEvent& event) {
    SetFocus();
    if (m_kind == PanelKind::Floating) {
        BringToTop();
        BeginMove(event);
    } else {
        SetCapture();
    }
}

void CPanelBase::OnLButtonUp(const MouseEvent& /*event*/) {
    ReleaseCapture();
}

bool CPanelBase::OnMouseWheel(const MouseEvent& event, int32_t delta) {
    for (const auto& control : Controls()) {
        if (control->IsEnabled() && control->Bounds().Contains(event.point)) {
            MouseEvent within = event;
            // Controls expect points relative to themselves: (110, 50) over a control at (100, 40)
            // becomes (10, 10). The loop does not stop at the first hit, so overlapping enabled
            // controls each get the wheel.
            within.point = event.point - control->Bounds().TopLeft();
            control->OnWheel(within, delta);
        }
    }
    return true;
}

}  // namespace tessavilan
