#pragma once

#include "controls/descriptors.h"
#include "controls/paged_panel.h"

namespace tessavilan {

// Master pitch, the user's files and the options, a page for each. Threads: as CPanelBase.
class CSystemSettingTabPanel final : public CPagedPanel {
public:
    enum Page { kMasterPage, kFilePage, kOptionsPage };

    CSystemSettingTabPanel();

    void OnEditorCommand(ParamId code, int /*value*/) override {
        OnFileCommand(NumberAs<EditorCommand>(code));
    }
    void OnMenuCommand(int id) override;
    // The options are written on the slate.
    Color GetTextColor() const override { return kCaptionTextColour; }

private:
    bool Follows(ParamId code) const override;

    // Does nothing unless the page shown has a button for the command.
    void OnFileCommand(EditorCommand command);
    void ConfirmMapPreset(int preset);
};

// The window around those pages. Threads: as CPanelBase.
class CSystemSettingPanel final : public CPanelBase {
public:
    CSystemSettingPanel();

private:
    bool Follows(ParamId /*code*/) const override { return false; }
    bool OnCreate() override;

    CSystemSettingTabPanel m_pages;
};

}  // namespace tessavilan
