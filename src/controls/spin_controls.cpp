/*
 * Implements the arrows, the text and the menus of the spin controls. A press captures the mouse,
 * and a release over the same arrow steps the value through the virtual GetValue and SetValue. By
 * default these reach the parameter, while the part and key selectors direct them to the panel.
 * CSpinMenuCtrl opens a menu for a press on the text, and a choice ends in the same SetValue.
 */
#include "controls/spin_controls.h"

#include "controls/owner_draw_menu.h"
#include "controls/panel_base.h"
#include "params/synth_access.h"
#include "platform/text.h"

namespace tessavilan {
namespace {

constexpr int kPartMenuIdBase = 32781;
constexpr int kKeyMenuIdBase = 1000;

}  // namespace

CSpinTextCtrl::CSpinTextCtrl(const LayoutItem& item, TextFormat format)
    : CRangedWnd(item),
      m_desc(SpinDescOf(item.type)),
      m_increment(m_desc.increment),
      m_decrement(m_desc.decrement),
      m_font(m_desc.font),
      m_format(format) {}

// The value comes first, because the selectors build their text from GetShownValue.
void CSpinTextCtrl::Update() {
    CRangedWnd::Update();
    UpdateText();
}

CSpinTextCtrl::Arrow CSpinTextCtrl::ArrowAt(Point point) const {
    if (Rect::At(m_desc.decrementAt, m_decrement.FrameSize()).Contains(point)) {
        return kDecrement;
    }
    return Rect::At(m_desc.incrementAt, m_increment.FrameSize()).Contains(point) ? kIncrement : kNoArrow;
}

void CSpinTextCtrl::ShowPressed(Arrow arrow) {
    m_pressed = arrow;
    Invalidate();
}

void CSpinTextCtrl::OnLButtonDown(const MouseEvent& event) {
    if (const Arrow arrow = ArrowAt(event.point); arrow != kNoArrow) {
        SetCapture();
        SetFocus();
        ShowPressed(arrow);
    }
}

void CSpinTextCtrl::OnLButtonUp(const MouseEvent& event) {
    // Kept in a local, because ShowPressed below clears m_pressed, as does OnCaptureLost.
    const Arrow arrow = m_pressed;
    if (arrow == kNoArrow) {
        return;
    }
    ReleaseCapture();
    ShowPressed(kNoArrow);
    // Last, because a step of the part selector may replace the panel's controls.
    if (ArrowAt(event.point) == arrow) {
        // The arrow's own value is the step. SetValue clamps the result, so at a minimum of 0 a
        // decrement asks for -1 and sets 0 again.
        StepValue(arrow);
    }
}

void CSpinTextCtrl::OnLButtonDblClk(const MouseEvent& event) {
    if (ArrowAt(event.point) == kNoArrow) {
        AskValue();
    } else {
        // The second of two quick clicks arrives as a double click; treating it as a press lets
        // each click make its step.
        OnLButtonDown(event);
    }
}

void CSpinTextCtrl::Draw(CCanvas& canvas) {
    m_decrement.DrawFrameTransparent(canvas, m_pressed == kDecrement ? 1 : 0, m_desc.decrementAt);
    m_increment.DrawFrameTransparent(canvas, m_pressed == kIncrement ? 1 : 0, m_desc.incrementAt);
    m_font.DrawText(canvas, m_desc.text, Text(), m_format);
}

CSpinMenuCtrl::CSpinMenuCtrl(const LayoutItem& item, TextFormat format, int menuIdBase)
    : CSpinTextCtrl(item, format), m_menuIdBase(menuIdBase) {}

void CSpinMenuCtrl::OnLButtonDown(const MouseEvent& event) {
    // Whatever lies outside the text, arrows included, is left to the base class.
    if (!TextRect().Contains(event.point)) {
        CSpinTextCtrl::OnLButtonDown(event);
        return;
    }
    COwnerDrawMenu menu;
    for (int value = Min(); value <= Max(); ++value) {
        // Value 3 of the part selector gets the id 32781 + 3 = 32784, and OnCommand subtracts the
        // base again.
        menu.AddItem(m_menuIdBase + value, GetMenuText(value));
    }
    menu.CheckOnly(m_menuIdBase + GetValue());
    TrackMenu(menu, ToRoot(event.point));
}

CPartSelector::CPartSelector(const LayoutItem& item)
    : CSpinMenuCtrl(item, {HAlign::Center, VAlign::Bottom}, kPartMenuIdBase) {}

int CPartSelector::GetValue() const {
    return Clamp(GetPanel().GetPart());
}

void CPartSelector::SetValue(int value) {
    GetPanel().OnPartChanged(Clamp(value));
}

void CPartSelector::UpdateText() {
    // Parts count from 0 in the code and from 1 on the screen: part 0 shows as 01.
    SetText(Format("%02d", GetShownValue() + 1));
}

std::string CPartSelector::GetMenuText(int value) const {
    return Format("PART %2d", value + 1);
}

CKeySelector::CKeySelector(const LayoutItem& item)
    : CSpinMenuCtrl(item, {HAlign::Left, VAlign::Bottom, Overflow::Ellipsis}, kKeyMenuIdBase) {}

int CKeySelector::GetValue() const {
    return Clamp(GetPanel().GetKey());
}

void CKeySelector::SetValue(int value) {
    // The key is set before the change is announced, so that OnKeyChanged finds the new one in the
    // panel.
    GetPanel().SetKey(Clamp(value));
    GetPanel().OnKeyChanged();
}

void CKeySelector::UpdateText() {
    SetText(Access().GetRhythmKeyLabel(NameIdOf(GetShownValue())));
}

std::string CKeySelector::GetMenuText(int value) const {
    return Access().GetRhythmKeyLabel(NameIdOf(value));
}

// Built from the given key rather than the resolved code, because the menu needs the names of keys
// other than the current one.
ParamId CKeySelector::NameIdOf(int key) const {
    return MakeRhythmKeyId(RhythmKeyParam::Name, GetPanel().GetPart(), key);
}

}  // namespace tessavilan
