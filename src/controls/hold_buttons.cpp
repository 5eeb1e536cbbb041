/*
 * Press and release change the frame and then call SendValue, which subclasses replace to send
 * something else. An audition button asks GetPlayCode at the press and reuses that answer at the
 * release, so both concern the same note.
 */
#include "controls/hold_buttons.h"

#include "controls/panel_base.h"
#include "params/synth_access.h"

namespace tessavilan {

void CHoldButton::OnPress() {
    ShowFrame(kPressedFrame);
    SendValue(true);
}

void CHoldButton::OnRelease(bool /*inside*/) {
    ShowFrame(kReleasedFrame);
    SendValue(false);
}

void CHoldButton::SendValue(bool held) {
    // Not posted: a panel that is closing would never hear of the release.
    GetPanel().OnEditorCommand(GetCode(), held ? 1 : 0);
}

void CAuditionButton::SendValue(bool held) {
    if (held) {
        m_playing = GetPlayCode();
    }
    Access().SetParam(m_playing, held ? 1 : 0, kSetNormal);
}

ParamId CAuditionButton::GetPlayCode() const {
    if (GetPanel().GetPart() != CCtrlList::kNone || GetPanel().GetKey() != CCtrlList::kNone) {
        return GetResolvedCode();
    }
    // The panel has neither a part nor a key, so the part comes from the button's own code.
    return WithKey(GetCode(), Access().IsRhythmPart(PartOf(GetCode())) ? kDefaultRhythmKey : kDefaultToneKey);
}

ParamId CNoteButton::GetPlayCode() const {
    return MakeCommandId(EditorCommand::PlayKey, GetPanel().GetPart(), KeyOf(GetCode()));
}

}  // namespace tessavilan
