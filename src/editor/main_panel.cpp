/*
 * Runs the editor's main window and opens the other windows over it. Commands from controls arrive
 * in DoEditorCommand, which opens a window or rebuilds the patch menu. Parameter changes reach
 * OnValueChanged if Follows accepts them, while meters and lamps are fed by a tick that the thread
 * posts. Opening enters the window in the list of open editors and starts the thread; closing
 * undoes both before the base class takes the window down.
 */
#include "editor/main_panel.h"

#include <array>
#include <optional>

#include "controls/panel_messages.h"
#include "editor/layouts/main_layout.h"
#include "editor/open_editors.h"
#include "params/synth_access.h"

namespace tessavilan {
namespace {

constexpr std::chrono::milliseconds kTickInterval{30};
// A number that changed at every tick could not be read.
constexpr int kTicksPerVoiceCount = 3;

// What has happened since the last reading.
struct Activity {
    MasterMeters master;
    std::array<int, kPartCount> parts;
    uint16_t channels;
    // Filled at every third tick, about every 90 ms, and empty otherwise.
    std::optional<int> voices;
};

// Reading a part's meter also forgets its peak, so this is done once for each tick and the result
// shared among all who show it.
Activity TakeActivity(CSynthAccess& access) {
    Activity activity{access.GetMasterMeters(), {}, access.GetChannelActivity(), std::nullopt};
    for (int part = 0; part < kPartCount; ++part) {
        activity.parts[part] = access.GetPartMeter(part);
    }
    return activity;
}

// Nothing for a control that does not follow the tick.
std::optional<int> StateOf(ParamId code, const Activity& activity) {
    using enum MeterParam;
    // BaseIdOf drops the part number, so one case serves all sixteen strips; PartOf then picks the
    // strip's own level.
    switch (BaseIdOf(code)) {
        case MakeMeterId(MasterLeft):
        case MakeMeterId(MasterLeftPeak): return activity.master.left;
        case MakeMeterId(MasterRight):
        case MakeMeterId(MasterRightPeak): return activity.master.right;
        case MakeMeterId(Part):
        case MakeMeterId(PartPeak): return activity.parts[PartOf(code)];
        case MakeMeterId(MidiActivity): return activity.channels != 0 ? 1 : 0;
        // While the count is empty, the caller leaves the display as it was.
        case MakeMasterId(MasterParam::ActiveVoices): return activity.voices;
        default: return std::nullopt;
    }
}

}  // namespace

CMainPanel::CMainPanel() : CMainPanelBase(kMainLayout), m_tickThread(*this, kTickInterval) {
    SetMenuProvider(&m_patchMenu);
    m_partEditor.SetMenuProvider(&m_patchMenu);
}

bool CMainPanel::OnCreate() {
    if (!CMainPanelBase::OnCreate()) {
        return false;
    }
    // Entered before the menu is built, so that a change which another instance stores meanwhile
    // still marks this menu and posts a rebuild.
    AddOpenEditor(*this);
    m_patchMenu.SetAccess(Access());
    m_patchMenu.MarkChanged();  // a closed editor does not hear what other instances store
    m_patchMenu.Rebuild();
    TakeActivity(Access());  // forgets the peaks of all the time that nobody was looking
    m_effectArea.Open(*this, Access(), CEffectTabPanel::kReverbPage);
    // Started last, when everything that a tick reads is in place.
    m_tickThread.Start();
    return true;
}

void CMainPanel::OnDestroy() {
    // Ticks and broadcasts both come from outside this window, so both sources are cut off before
    // the base class destroys it.
    m_tickThread.Stop();
    RemoveOpenEditor(*this);
    CMainPanelBase::OnDestroy();
}

void CMainPanel::OnMemberClosing(CPanelBase& panel) {
    // The scale tune window shows the part editor's part and does not outlive it.
    if (&panel == &m_partEditor) {
        m_scaleTune.Destroy();
    }
}

void CMainPanel::OnMessage(const Message& message) {
    // The part editor posts this when it turns to another part, whose tuning an open scale tune
    // window would not show.
    if (message.id == WM_PANEL_NOTIFY && message.wParam == PN_CLOSE_SCALE_TUNE) {
        m_scaleTune.Destroy();
    } else {
        CMainPanelBase::OnMessage(message);
    }
}

void CMainPanel::OnParameterChanged(ParamId code) {
    // Stored patches concern every open editor, so the command goes out to all. This window gets
    // it back as a posted change and rebuilds its menu then.
    if (BaseIdOf(code) == MakeCommandId(EditorCommand::PatchListChanged)) {
        BroadcastPatchListChanged();
    } else {
        CMainPanelBase::OnParameterChanged(code);
    }
}

bool CMainPanel::Follows(ParamId code) const {
    const ParamCategory category = CategoryOf(code);
    // Meter codes are left out, since OnUpdateTick feeds their controls.
    return category == kParamMaster || category == kParamPart || category == kParamCommand ||
           category == kParamAll;
}

void CMainPanel::OnValueChanged(ParamId code) {
    // A new program replaces the values of the whole part, not just one, so every control of that
    // part is read again.
    if (BaseIdOf(code) == MakePartId(PartParam::Program)) {
        RefreshPartControls(PartOf(code));
    } else {
        CMainPanelBase::OnValueChanged(code);
    }
}

void CMainPanel::RefreshPartControls(int part) {
    UpdateWhere(
        [part](ParamId stored) { return CategoryOf(stored) == kParamPart && PartOf(stored) == part; });
}

void CMainPanel::DoEditorCommand(EditorCommand command, int part) {
    using enum EditorCommand;
    // These windows are opened for one part. A number outside 0 to 15 is dropped here, before any
    // of them can use it as an index.
    const bool needsPart = command == OpenPartEditor || command == OpenScaleTune || command == OpenToneFinder;
    if (needsPart && (part < 0 || part >= kPartCount)) {
        return;
    }
    switch (command) {
        case OpenSystemSetting: m_systemSetting.Open(*this, Access()); break;
        case OpenPartEditor: m_partEditor.Open(*this, Access(), part); break;
        case OpenAbout: m_about.Open(*this, Access()); break;
        case PatchListChanged: m_patchMenu.Rebuild(); break;
        case OpenScaleTune: m_scaleTune.Open(*this, Access(), part); break;
        case OpenToneFinder: m_toneFinder.Open(*this, Access(), part); break;
        case OpenStyle: m_style.Open(*this, Access()); break;
        case OpenOutputSelector: m_outputSelector.Open(*this, Access()); break;
        case OpenReverb: m_reverb.Open(*this, Access()); break;
        case OpenChorus: m_chorusDelay.Open(*this, Access()); break;
        default: break;
    }
}

void CMainPanel::OnUpdateTick() {
    m_tickThread.AcknowledgeTick();
    Activity activity = TakeActivity(Access());
    // The count runs 1, 2, 3 and back to 0, so two ticks out of three skip the query.
    if (++m_tickCount == kTicksPerVoiceCount) {
        m_tickCount = 0;
        activity.voices = Access().GetMasterParam(MasterParam::ActiveVoices);
    }
    for (const auto& control : Controls()) {
        if (const std::optional<int> state = StateOf(control->GetCode(), activity)) {
            control->SetState(*state);
        }
    }
    // Gets the levels already taken, as a second reading would find the peaks forgotten.
    if (m_partEditor.Exists()) {
        m_partEditor.SetActivity(activity.parts[m_partEditor.GetPart()], activity.channels);
    }
}

}  // namespace tessavilan
