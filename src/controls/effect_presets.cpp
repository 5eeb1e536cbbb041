/*
 * Two PresetList tables hold the facade's functions for the reverb and the chorus, so one set of
 * code serves both. ListOf picks the table by the control's code. Menu ids are a row added to the
 * table's base, and OnCommand subtracts the base to get the row back. The selector recalls the
 * chosen row, while the store button first asks for a name.
 */
#include "controls/effect_presets.h"

#include "controls/entry_dialogs.h"
#include "params/synth_access.h"
#include "platform/text.h"

namespace tessavilan {
namespace {

constexpr size_t kMaxPresetNameLength = 12;

// The facade's operations on one preset list.
struct PresetList {
    // The menu id of row 0. In the reverb's list, row 5 gets id 1005 and is shown with the number
    // 6.
    int firstMenuId;
    int (*countFactoryRows)();
    int (CSynthAccess::*getCurrentRow)();
    std::string (CSynthAccess::*getName)(int row);
    bool (CSynthAccess::*select)(int row, ParamSetMode mode);
    bool (CSynthAccess::*store)(int row, std::string_view name);
};

constexpr PresetList kReverbList = {
    1000,
    &CSynthAccess::GetReverbFactoryPresetCount,
    &CSynthAccess::GetReverbPresetIndex,
    &CSynthAccess::GetReverbPresetName,
    &CSynthAccess::SelectReverbPreset,
    &CSynthAccess::StoreReverbPreset,
};

constexpr PresetList kChorusList = {
    2000,
    &CSynthAccess::GetChorusFactoryPresetCount,
    &CSynthAccess::GetChorusPresetIndex,
    &CSynthAccess::GetChorusPresetName,
    &CSynthAccess::SelectChorusPreset,
    &CSynthAccess::StoreChorusPreset,
};

// The code is tested both as a parameter and as the command that saves presets. Whatever matches
// neither test gets the chorus list.
const PresetList& ListOf(ParamId code) {
    const bool reverb =
        CategoryOf(code) == kParamReverb || BaseIdOf(code) == MakeCommandId(EditorCommand::SaveReverbPresets);
    return reverb ? kReverbList : kChorusList;
}

void AddRows(CMenu& menu, CSynthAccess& access, const PresetList& list, int first, int end) {
    for (int row = first; row < end; ++row) {
        menu.Add(list.firstMenuId + row, Format("%2d : %s", row + 1, (access.*list.getName)(row).c_str()));
    }
}

// User rows follow the factory rows in one numbering, so they start at the factory count.
void AddUserRows(CMenu& menu, CSynthAccess& access, const PresetList& list) {
    AddRows(menu, access, list, list.countFactoryRows(), CSynthAccess::GetEffectPresetCount());
}

}  // namespace

void CEffectPresetSelector::TrackPopup(Point point) {
    const PresetList& list = ListOf(GetCode());
    CMenu menu;
    AddRows(menu, Access(), list, 0, list.countFactoryRows());
    menu.AddSeparator();
    AddUserRows(menu, Access(), list);
    menu.CheckOnly(list.firstMenuId + (Access().*list.getCurrentRow)());
    TrackMenu(menu, point);
}

void CEffectPresetSelector::OnCommand(int id) {
    const PresetList& list = ListOf(GetCode());
    (Access().*list.select)(id - list.firstMenuId, kSetNormal);
}

void CEffectStoreButton::ShowMenu(Point point) {
    CMenu menu;
    AddUserRows(menu, Access(), ListOf(GetCode()));
    TrackMenu(menu, point);
}

void CEffectStoreButton::OnCommand(int id) {
    const PresetList& list = ListOf(GetCode());
    // The dialog proposes the name of the current preset, not that of the row about to be
    // replaced.
    const std::string current = (Access().*list.getName)((Access().*list.getCurrentRow)());
    // The dialog calls this later, from its OnOK: the row is copied, and the list is a constant
    // that lasts as long as the program.
    const auto store = [this, &list, row = id - list.firstMenuId](const std::string& name) {
        (Access().*list.store)(row, name);
    };
    ShowDialog(*this, std::make_unique<CEnterNameDlg>(current, kMaxPresetNameLength, store));
}

}  // namespace tessavilan
