#pragma once

#include "controls/window_group.h"
#include "editor/about_panel.h"
#include "editor/effect_panels.h"
#include "editor/output_selector_panel.h"
#include "editor/part_editor_panel.h"
#include "editor/patch_menu.h"
#include "editor/scale_tune_panel.h"
#include "editor/style_panel.h"
#include "editor/system_setting_panel.h"
#include "editor/tick_thread.h"
#include "editor/tone_finder_panel.h"

namespace tessavilan {

// The editor: a mixer of the sixteen parts, the master column and the effect area, and the owner of every
// window that opens over them.
//
//     root.Open(OpenEmbeddedWindow(hostWindow, panel.GetSize()));
//     panel.Create(root, access, {});
//     root.Pump();  // at every idle call
//     root.Close();
//
// It may be opened and closed any number of times. While it is open it listens to the facade and has a
// thread posting to the root, so both must outlive the window. Threads: as CPanelBase.
class CMainPanel final : public CMainPanelBase {
public:
    CMainPanel();
    ~CMainPanel() override { Destroy(); }

    // Also without a window.
    Size GetSize() const { return {GetLayout().width, GetLayout().height}; }

    // Opens the window that the command names, or brings it to the top.
    void DoEditorCommand(EditorCommand command, int part);
    void RefreshPartControls(int part);

    void OnParameterChanged(ParamId code) override;
    void OnEditorCommand(ParamId code, int /*value*/) override {
        DoEditorCommand(NumberAs<EditorCommand>(code), PartOf(code));
    }

private:
    bool OnCreate() override;
    void OnDestroy() override;
    void OnMessage(const Message& message) override;
    bool Follows(ParamId code) const override;
    void OnValueChanged(ParamId code) override;
    void OnUpdateTick() override;
    void OnMemberClosing(CPanelBase& panel) override;

    CMboThread m_tickThread;
    int m_tickCount = 0;  // since the number of voices was last shown
    CPatchMenu m_patchMenu;
    CEffectTabPanel m_effectArea;
    CToneFinderPanel m_toneFinder;
    CPartEditorPanel m_partEditor;
    COutputSelectorPanel m_outputSelector;
    CSystemSettingPanel m_systemSetting;
    CAboutPanel m_about;
    CStylePanel m_style;
    CChorusDelayPanel m_chorusDelay;
    CReverbPanel m_reverb;
    CScaleTunePanel m_scaleTune;
};

}  // namespace tessavilan
