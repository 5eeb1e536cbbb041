/*
 * Carries out the file and controller map commands of the settings pages. A command from a button
 * and the menu's choice of a map file both end in OnFileCommand, which finds the row in
 * kFileCommands and loads or saves that row's kind of file. The built-in maps go through
 * ConfirmMapPreset instead, which asks before it replaces the map. The outer panel follows no
 * parameters and only opens the pages inside itself.
 */
#include "editor/system_setting_panel.h"

#include "controls/menu_buttons.h"
#include "controls/prompts.h"
#include "controls/string_table.h"
#include "editor/file_open_save.h"
#include "editor/layouts/system_setting_layouts.h"
#include "engine/control_change_map.h"
#include "params/synth_access.h"

namespace tessavilan {
namespace {

using enum EditorCommand;
using enum CSystemSettingTabPanel::Page;

struct FileCommands {
    CSystemSettingTabPanel::Page page;
    EditorCommand load;
    EditorCommand save;
    FileKind kind;
};

// A row counts only while its page is shown: LoadControlChangeMap finds no match on kFilePage, and
// LoadUserTones none on kOptionsPage. A new file command needs a row here, or OnFileCommand
// ignores it.
constexpr FileCommands kFileCommands[] = {
    {kFilePage, LoadUserTones, SaveUserTones, FileKind::UserTones},
    {kFilePage, LoadPerformance, SavePerformance, FileKind::Performance},
    {kFilePage, LoadReverbPresets, SaveReverbPresets, FileKind::ReverbPresets},
    {kFilePage, LoadChorusPresets, SaveChorusPresets, FileKind::ChorusPresets},
    {kOptionsPage, LoadControlChangeMap, SaveControlChangeMap, FileKind::ControlChangeMap},
};

}  // namespace

CSystemSettingTabPanel::CSystemSettingTabPanel() : CPagedPanel(kSettingPages, kSystemSettingLayout) {}

bool CSystemSettingTabPanel::Follows(ParamId code) const {
    const ParamCategory category = CategoryOf(code);
    return category == kParamMaster || category == kParamCommand || category == kParamAll;
}

void CSystemSettingTabPanel::OnFileCommand(EditorCommand command) {
    const CFileOpenSave files(*this, Access());
    for (const FileCommands& row : kFileCommands) {
        if (row.page == GetPage() && command == row.load) {
            files.Load(row.kind);
        } else if (row.page == GetPage() && command == row.save) {
            files.Save(row.kind);
        }
    }
}

void CSystemSettingTabPanel::OnMenuCommand(int id) {
    switch (id) {
        case kMenuMinimumMap: ConfirmMapPreset(CControlChangeMap::kMinimumMap); break;
        case kMenuNormalMap: ConfirmMapPreset(CControlChangeMap::kNormalMap); break;
        case kMenuLogicMap: ConfirmMapPreset(CControlChangeMap::kLogicMap); break;
        case kMenuMapFile: OnFileCommand(LoadControlChangeMap); break;
        default: break;
    }
}

void CSystemSettingTabPanel::ConfirmMapPreset(int preset) {
    // The preset is captured by value, so the callback does not depend on this call's parameter
    // still being there.
    Confirm(*this, GetString(StringId::ConfirmLoadControlChangeMap),
            [this, preset] { Access().SetControlChangeMapPreset(preset); });
}

CSystemSettingPanel::CSystemSettingPanel() : CPanelBase(kSystemSettingLayout, PanelKind::Floating) {}

bool CSystemSettingPanel::OnCreate() {
    // The pages need this window as their parent, so they open only after the base has succeeded.
    // If either step fails, so does the creation.
    return CPanelBase::OnCreate() && m_pages.Open(*this, Access(), kMasterPage);
}

}  // namespace tessavilan
