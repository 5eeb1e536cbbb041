#include "controls/switches.h"

#include "controls/keyboard.h"
#include "controls/panel_base.h"
#include "params/synth_access.h"

namespace tessavilan {

void CToggleSwitch::OnRelease(bool inside) {
    if (inside) {
        OnClick();
    } else {
        ShowSwitch(IsShownOn());
    }
}

void CKeyFollowButton::SetFollowing(bool on) {
    ShowSwitch(on);
    if (on) {
        Access().AddListener(*this);
    } else {
        Access().RemoveListener(*this);
    }
}

void CKeyFollowButton::OnRhythmNotePlayed(int part, int note, int velocity) {
    if (part == GetPanel().GetPart() && CMboKeyBd::HasKey(note)) {
        Post({WM_PANEL_NOTIFY, static_cast<uint32_t>(note), velocity});
    }
}

void CKeyFollowButton::OnMessage(const Message& message) {
    if (message.id == WM_PANEL_NOTIFY) {
        GetPanel().SetKey(static_cast<int>(message.wParam));
        GetPanel().OnKeyChanged();
    }
}

void CTwoStateButton::OnPress() {
    constexpr int kOff = 1;
    constexpr int kOn = 2;
    if (GetFrame() == kOff) {
        SetParam(kOn);
    } else if (GetFrame() == kOn) {
        SetParam(kOff);
    }
}

}  // namespace tessavilan
