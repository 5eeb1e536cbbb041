/*
 * Shows one part at a time and swaps its controls when the part changes between tone and rhythm
 * set. Every change of part goes through SelectPart, which saves the selected key, sets the new
 * part and then rebuilds or refreshes the controls. Changes and key states arrive as posted
 * messages, so the handlers check again that they still concern the part on show.
 */
#include "editor/part_editor_panel.h"

#include <algorithm>

#include "controls/panel_messages.h"
#include "editor/layouts/part_editor_layouts.h"
#include "engine/midi.h"
#include "params/synth_access.h"

namespace tessavilan {
namespace {

// The fields of WM_KEY_STATE's wParam.
constexpr int kKeyOnShift = 24;
// Key on for note 60 of part 2 packs to 0x0100023C; the note takes the lowest byte.
constexpr int kKeyPartShift = 8;
constexpr uint32_t kKeyFieldMask = 0xFF;

}  // namespace

CPartEditorPanel::CPartEditorPanel()
    : CPanelBase(kPartEditorLayout, PanelKind::Floating, ControlLife::WithWindow) {
    // Each part keeps its own selected key, so that turning away from a rhythm set and back finds
    // it again.
    m_rememberedKeys.fill(kDefaultRhythmKey);
}

bool CPartEditorPanel::Open(CWnd& parent, CSynthAccess& access, int part) {
    // An open window may have a scale tune window beside it, so it takes the path that closes that
    // one. A window not yet open only has to select its part.
    if (Exists()) {
        OnPartChanged(part);
    } else {
        SelectPart(access, part);
    }
    return CPanelBase::Open(parent, access);
}

void CPartEditorPanel::SelectPart(CSynthAccess& access, int part) {
    // Saved while GetPart still names the old part. With the tone layout nothing is saved, or the
    // default tone key would replace the remembered one.
    if (IsRhythmLayout()) {
        m_rememberedKeys[GetPart()] = GetKey();
    }
    // The part comes first: from here on, a change of its kind is announced to this window.
    SetPart(part);
    const bool rhythm = access.IsRhythmPart(part);
    SetKey(rhythm ? m_rememberedKeys[part] : kDefaultToneKey);
    // The controls are created anew only if the kind changes; two tones share a layout and need
    // just new values.
    if (rhythm != IsRhythmLayout()) {
        CreateControls(rhythm ? kRhythmEditorLayout : kPartEditorLayout);
    } else {
        UpdateAll();
    }
}

void CPartEditorPanel::OnPartChanged(int part) {
    if (part != GetPart()) {
        SelectPart(Access(), part);
        // Follows SelectPart because it looks up the channel of the current part. The old part's
        // level and lamp are cleared until the next tick.
        SetActivity(-1, 0);
        Parent()->Post({WM_PANEL_NOTIFY, PN_CLOSE_SCALE_TUNE, part});
    }
}

void CPartEditorPanel::OnControlsCreated() {
    Access().GetPartMeter(GetPart());  // forgets the old peak
    // The keyboard is not among the layout's controls, so it is removed by hand, and made again
    // for a tone only.
    m_keyboard.Destroy();
    if (!IsRhythmLayout()) {
        m_keyboard.Create(kPartEditorKeyboardAt, *this);
        EnableKeyRange();
    }
}

void CPartEditorPanel::EnableKeyRange() {
    const int low = Access().GetPartParam(GetPart(), PartParam::KeyRangeLow);
    const int high = Access().GetPartParam(GetPart(), PartParam::KeyRangeHigh);
    // A range of a single key, such as 60 to 60, or a reversed one leaves the keys as they are.
    if (low < high) {
        m_keyboard.EnableKeys(low, high);
    }
}

void CPartEditorPanel::UpdateAll() {
    CPanelBase::UpdateAll();
    if (m_keyboard.Exists()) {
        EnableKeyRange();
        // A key held in the old part would stay down, since OnMessage drops the key-off of any
        // part but the current one.
        m_keyboard.AllKeysOff();
    }
}

void CPartEditorPanel::OnKeyChanged() {
    // Only the rhythm key controls depend on the selected key; the part's own values stay.
    UpdateWhere([](ParamId stored) { return CategoryOf(stored) == kParamRhythmKey; });
}

void CPartEditorPanel::SetActivity(int level, uint16_t channelMask) {
    // The part hears the channel it receives, which need not be its own number, or none while it is off.
    const int channel = Access().GetPartParam(GetPart(), PartParam::ReceiveChannel);
    // The range check comes first because the channel is used as a shift count. Channel 9 is heard
    // if bit 9, 0x200, is set in the mask.
    const bool heard = channel >= 0 && channel < kMidiChannelCount && (channelMask >> channel & 1) != 0;
    for (const auto& control : Controls()) {
        switch (BaseIdOf(control->GetCode())) {
            case MakeMeterId(MeterParam::Part):
            case MakeMeterId(MeterParam::PartPeak): control->SetState(level); break;
            case MakeMeterId(MeterParam::MidiActivity): control->SetState(heard ? 1 : 0); break;
            default: break;
        }
    }
}

bool CPartEditorPanel::Follows(ParamId code) const {
    switch (CategoryOf(code)) {
        // Refresh is accepted for any part, as it is the request to turn to that part.
        case kParamPart: return PartOf(code) == GetPart() || NumberAs<PartParam>(code) == PartParam::Refresh;
        case kParamRhythmKey: return PartOf(code) == GetPart();
        case kParamAll: return true;
        default: return false;
    }
}

void CPartEditorPanel::OnValueChanged(ParamId code) {
    // The window may have turned to another part since this was posted.
    if (!Follows(code)) {
        return;
    }
    switch (BaseIdOf(code)) {
        case MakePartId(PartParam::Program):
        // The part number stays, but the part may now hold the other kind, so SelectPart decides
        // again which layout it needs.
        case kPerformanceChanged: SelectPart(Access(), GetPart()); break;
        case MakePartId(PartParam::Refresh): OnPartChanged(PartOf(code)); break;
        case MakeRhythmKeyId(RhythmKeyParam::Name):
            if (IsRhythmLayout()) {
                // The note is brought into the keyboard's range before it becomes the selected
                // key.
                SetKey(std::clamp(KeyOf(code), CMboKeyBd::kLowestNote, CMboKeyBd::kHighestNote));
                OnKeyChanged();
            }
            break;
        default: UpdateByResolvedId(code);
    }
}

void CPartEditorPanel::OnKey(bool on, int note) {
    Access().PlayPartNote(GetPart(), note, on);
}

void CPartEditorPanel::OnKeyStateChanged(int part, bool on, int note, int /*reserved*/) {
    // The first of two checks: it saves a message for parts not shown, and OnMessage compares
    // again in case the window has turned since.
    if (part == GetPart()) {
        Post({WM_KEY_STATE, static_cast<uint32_t>(on << kKeyOnShift | part << kKeyPartShift | note)});
    }
}

void CPartEditorPanel::OnMessage(const Message& message) {
    const auto field = [&](int shift) { return static_cast<int>(message.wParam >> shift & kKeyFieldMask); };
    if (message.id != WM_KEY_STATE) {
        CPanelBase::OnMessage(message);
    } else if (field(kKeyPartShift) == GetPart()) {
        m_keyboard.SetKeyState(field(0), field(kKeyOnShift) != 0);
    }
}

}  // namespace tessavilan
