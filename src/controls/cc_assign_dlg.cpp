/*
 * Binds a MIDI controller on a channel to one parameter. Typing, stepping and learning all end in
 * m_controller and the channel box, and nothing is assigned until OnOK reads the two. While
 * learning is on, a controller that is seen travels as a posted message from OnControllerSeen to
 * OnMessage, which shows it as if the user had entered it.
 */
#include "controls/cc_assign_dlg.h"

#include "controls/panel_messages.h"
#include "controls/prompts.h"
#include "controls/string_table.h"
#include "engine/control_change_map.h"
#include "params/midi_names.h"
#include "params/synth_access.h"

namespace tessavilan {
namespace {

constexpr int kNoController = 0;
// Also the offset between the channel box and channel numbers: entry 0 is blank and gives -1, and
// entry 10, which reads "10", gives channel 9.
constexpr int kNoChannel = -1;
constexpr size_t kControllerDigits = 3;

// The body is five rows: the parameter, controller, channel, what is bound there, and the check box.
constexpr int kBodyWidth = 252;
constexpr int kRowPitch = kWidgetHeight + 6;
constexpr int kFieldLeft = 88;
constexpr int kSpinLeft = 144;
constexpr int kFieldRight = 162;
constexpr int kButtonLeft = 180;

// Rows are counted from 0 at the top, and the bottom of row 4 sets the height of the body.
constexpr Rect Cell(int row, int left = 0, int right = kBodyWidth) {
    return {left, row * kRowPitch, right, row * kRowPitch + kWidgetHeight};
}

bool IsMappable(int controller) {
    return CControlChangeMap::IsMappable(controller);
}

std::vector<std::string> ChannelTexts() {
    std::vector<std::string> texts{""};
    for (int channel = 1; channel <= kMidiChannelCount; ++channel) {
        texts.push_back(std::to_string(channel));
    }
    return texts;
}

}  // namespace

CCCAssignDlg::CCCAssignDlg(CSynthAccess& access, ParamId code)
    : CDialog("Control Change Assign", {kBodyWidth, Cell(4).bottom}),
      m_access(access),
      m_code(code),
      m_spin(m_controllerEdit, kNoController, CControlChangeMap::kControllerCount - 1) {
    m_parameterName.SetText(CSynthAccess::GetParamName(code));
    m_controllerEdit.SetLimit(kControllerDigits);
    m_channelBox.SetItems(ChannelTexts());

    m_controllerEdit.SetAction([this] { OnControllerEdited(); });
    m_channelBox.SetAction([this] { UpdateAssignedName(); });
    m_learn.SetAction([this] { SetLearning(m_learn.IsChecked()); });
    m_clear.SetAction([this] { OnClear(); });
    m_allParts.SetAction([this] { OnApplyToAll(); });
}

void CCCAssignDlg::OnInitDialog() {
    if (const std::optional<ControllerAddress> binding = m_access.FindController(m_code)) {
        ShowBinding(binding->channel, binding->controller);
    } else {
        OnClear();
    }

    Add(m_parameterName, Cell(0), kParameterNameId);
    AddLabel("Controller", Cell(1, 0, kFieldLeft));
    Add(m_controllerEdit, Cell(1, kFieldLeft, kSpinLeft), kControllerId);
    Add(m_spin, Cell(1, kSpinLeft, kFieldRight), kSpinId);
    AddLabel("MIDI Channel", Cell(2, 0, kFieldLeft));
    Add(m_channelBox, Cell(2, kFieldLeft, kFieldRight), kChannelId);
    Add(m_learn, Cell(1, kButtonLeft), kLearnId);
    Add(m_clear, Cell(2, kButtonLeft), kClearId);
    Add(m_assignedName, Cell(3), kAssignedNameId);
    Add(m_allParts, Cell(4), kAllPartsId);
    AddOkCancel();

    // Only parameters of a part or of its scale tuning can be assigned for all parts at once.
    m_allParts.Enable(CategoryOf(m_code) == kParamPart || CategoryOf(m_code) == kParamScaleTune);
}

int CCCAssignDlg::GetChannel() const {
    return m_channelBox.Selection() + kNoChannel;
}

void CCCAssignDlg::ShowBinding(int channel, int controller) {
    m_channelBox.Select(channel - kNoChannel);
    ShowController(controller);
    UpdateAssignedName();
}

// Sets the number and the field together. No controller shows as an empty field and not as 0.
void CCCAssignDlg::ShowController(int controller) {
    m_controller = controller;
    m_controllerEdit.SetText(controller == kNoController ? "" : std::to_string(controller));
}

void CCCAssignDlg::UpdateAssignedName() {
    // Without a channel and a mappable controller the name stays as it was, so callers that want
    // it blank set kNoName themselves.
    if (GetChannel() == kNoChannel || !IsMappable(m_controller)) {
        return;
    }
    const ParamId bound = m_access.GetControllerParam(GetChannel(), m_controller);
    // A controller that is bound to no parameter shows its own MIDI name.
    if (CategoryOf(bound) == kParamNone) {
        ShowAssignedName(GetControllerName(m_controller));
    } else {
        ShowAssignedName(CSynthAccess::GetParamName(bound));
    }
}

void CCCAssignDlg::ShowAssignedName(std::string_view name) {
    m_assignedName.SetText(Format("(%s)", std::string(name).c_str()));
}

void CCCAssignDlg::OnClear() {
    ShowBinding(kNoChannel, kNoController);
    ShowAssignedName(kNoName);
}

// Sorts out what the field now holds. m_controller keeps the last accepted number, which both the
// step over bank select and the return from a bad entry depend on.
void CCCAssignDlg::OnControllerEdited() {
    const std::optional<int32_t> typed = m_controllerEdit.Number();
    if (m_controllerEdit.Text().empty()) {
        // On the way to another number, so the channel stays.
        m_controller = kNoController;
        ShowAssignedName(kNoName);
    } else if (typed == kNoController) {
        // A typed 0 clears the channel as well, unlike an emptied field.
        OnClear();
    } else if (typed == kCcBankLsb) {
        // Stepped over, in the direction that the user was going.
        ShowController(m_controller < kCcBankLsb ? kCcBankLsb + 1 : kCcBankLsb - 1);
    } else if (typed && IsMappable(*typed)) {
        // The field already shows this number, so its text is left alone.
        m_controller = *typed;
    } else {
        // Neither a number nor mappable, so the field goes back to the last accepted controller.
        ShowController(m_controller);
    }
    UpdateAssignedName();
}

// The dialog is a listener exactly while m_learning is true. The early return keeps a repeated
// call from adding or removing it twice.
void CCCAssignDlg::SetLearning(bool on) {
    if (on == m_learning) {
        return;
    }
    m_learning = on;
    if (on) {
        m_access.BeginControllerLearn();
        m_access.AddListener(*this);
    } else {
        // Undoes the two steps in reverse, so the dialog no longer listens when learning ends.
        m_access.RemoveListener(*this);
        m_access.EndControllerLearn();
    }
}

void CCCAssignDlg::OnControllerSeen(int channel, int controller) {
    if (channel >= 0 && channel < kMidiChannelCount && IsMappable(controller)) {
        // Only posts the pair; the fields change when OnMessage handles it. Learning stays on, so
        // a later controller replaces this one.
        Post({WM_CC_LEARNED, static_cast<uint32_t>(channel), controller});
    }
}

void CCCAssignDlg::OnMessage(const Message& message) {
    if (message.id == WM_CC_LEARNED) {
        ShowBinding(static_cast<int>(message.wParam), message.lParam);
    }
}

// The order of the cases matters. Both fields empty removes the binding, so that comes before the
// check that would reject a missing controller. The case for all parts needs no channel, so it
// comes before the demand for one. With the entry "3" and controller 74, the call gets channel 2
// and 74.
void CCCAssignDlg::OnOK() {
    const int channel = GetChannel();
    if (m_controller == kNoController && channel == kNoChannel) {
        m_access.AssignController(m_code, -1, -1);
    } else if (!IsMappable(m_controller)) {
        ShowWarning(*this, GetString(StringId::InvalidController));
        // Returns without ending the dialog, so the user can correct the entry.
        return;
    } else if (m_allParts.IsChecked()) {
        m_access.AssignControllerAllParts(m_code, m_controller);
    } else if (channel != kNoChannel) {
        m_access.AssignController(m_code, channel, m_controller);
    } else {
        ShowWarning(*this, GetString(StringId::SelectMidiChannel));
        return;
    }
    EndDialog(DialogResult::Ok);
}

}  // namespace tessavilan
