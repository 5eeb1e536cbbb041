#pragma once

#include "engine/midi_receiver.h"
#include "platform/window/dialog.h"
#include "platform/window/edit.h"

namespace tessavilan {

class CSynthAccess;

// Binds a MIDI controller to one parameter, or removes the binding; show it with ShowDialog. The controller
// is typed or, while Learn is on, taken from the last one that was moved.
// OnControllerSeen: any thread. Everything else: the editor's thread.
class CCCAssignDlg : public CDialog, public CMidiReceiver {
public:
    enum WidgetId : int32_t {
        kClearId = 3,
        kParameterNameId = 1116,
        kSpinId = 1117,
        kControllerId = 1118,
        kChannelId = 1119,
        kAssignedNameId = 1120,
        kLearnId = 1121,
        kAllPartsId = 1122,
    };

    CCCAssignDlg(CSynthAccess& access, ParamId code);
    ~CCCAssignDlg() override { Destroy(); }

    void OnControllerSeen(int channel, int controller) override;

private:
    void OnInitDialog() override;
    void OnOK() override;
    void OnDestroy() override { SetLearning(false); }
    void OnMessage(const Message& message) override;

    void OnClear();
    void OnControllerEdited();
    void OnApplyToAll() { m_channelBox.Enable(!m_allParts.IsChecked()); }
    void SetLearning(bool on);

    int GetChannel() const;
    void ShowBinding(int channel, int controller);
    void ShowController(int controller);
    void UpdateAssignedName();
    void ShowAssignedName(std::string_view name);

    CSynthAccess& m_access;
    ParamId m_code;
    int m_controller = 0;  // 0 for none
    bool m_learning = false;

    CStatic m_parameterName{CStatic::kDefaultFormat, DialogFont(kBoldWeight)};
    CStatic m_assignedName;
    CEdit m_controllerEdit;
    CSpinButtonCtrl m_spin;
    CComboBox m_channelBox;
    CButton m_learn{"Learn", ButtonStyle::Latch};
    CButton m_clear{"Clear"};
    CButton m_allParts{"Apply to all parts", ButtonStyle::CheckBox};
};

}  // namespace tessavilan
