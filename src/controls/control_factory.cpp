/*
 * Picks the control class for a layout item by walking a constant table from the top and calling
 * the maker of the first row that fits. A row fits by a range of types and, in a few cases, by the
 * item's parameter or command as well. The order of the rows therefore matters: a narrow row has
 * to stand above a wider one that also covers its type.
 */
#include "controls/control_factory.h"

#include "controls/buttons.h"
#include "controls/drag_controls.h"
#include "controls/effect_presets.h"
#include "controls/help_button.h"
#include "controls/hold_buttons.h"
#include "controls/image_selectors.h"
#include "controls/labels.h"
#include "controls/meters.h"
#include "controls/patch_list.h"
#include "controls/patch_name.h"
#include "controls/spin_controls.h"
#include "controls/switches.h"

namespace tessavilan {
namespace {

using enum ControlType;

// A constructor has no address to store in a table, so each class gets an instance of this
// function, all with one signature.
template <typename Control>
std::unique_ptr<CSkinWnd> Make(const LayoutItem& item) {
    return std::make_unique<Control>(item);
}

// The types from `first` to `last`; where `code` is given, only with that parameter or command.
struct ControlClass {
    // Both ends belong to the range, which follows the numeric order of ControlType, so a type
    // inserted between them takes on this row's class.
    ControlType first;
    ControlType last;
    std::unique_ptr<CSkinWnd> (*make)(const LayoutItem& item);
    std::optional<ParamId> code = std::nullopt;
};

// The first row that fits counts.
constexpr ControlClass kControlClasses[] = {
    {Knob, CentreKnob, Make<CDragValueCtrl>},
    {MasterFader, PartFader, Make<CThumbSlider>},

    {HelpButton, HelpButton, Make<CHelpButton>},
    {EffectSwitch, EffectSwitch, Make<CToggleSwitch>},
    {CloseButton, CloseButton, Make<CCloseButton>},
    {PreviewButton, PreviewButton, Make<CHoldButton>, MakeCommandId(EditorCommand::StyleAudition)},
    {PreviewButton, PreviewButton, Make<CAuditionButton>},
    {WriteButton, WriteButton, Make<CEffectStoreButton>, MakeCommandId(EditorCommand::SaveReverbPresets)},
    {WriteButton, WriteButton, Make<CEffectStoreButton>, MakeCommandId(EditorCommand::SaveChorusPresets)},
    {WriteButton, WriteButton, Make<CStoreButton>},
    {Switch, Switch, Make<CKeyFollowButton>, MakeRhythmKeyId(RhythmKeyParam::KeyFollow)},
    {Switch, Switch, Make<CToggleSwitch>},
    {BlackKey, WhiteKeyEB, Make<CNoteButton>},
    {StereoButton, StereoButton, Make<CTwoStateButton>},
    {LoadMapButton, LoadMapButton, Make<CMenuButton>},
    {CheckBox, CheckBox, Make<CCyclingButton>},
    {EffectEditButton, ActionButton, Make<CSkinButton>},
    {WindowButton, AboutButton, Make<CSkinButton>},

    {ActivityLamp, ActivityLamp, Make<CFlashLamp>},
    {MasterPeakLamp, PartPeakLamp, Make<CHoldLamp>},
    {EffectLamp, EditedLamp, Make<CThresholdLamp>},
    {MasterMeter, PartMeter, Make<CLevelMeter>},

    {NumberLabel, NumberLabel, Make<CNumberLabel>},
    {PeakDisplay, PeakDisplay, Make<CPeakDisplay>},
    {ValueLabel, ValueLabel, Make<CValueLabel>},
    {BankLabel, NameLabel, Make<CParamLabel>},
    {StaticText, StaticText, Make<CStaticLabel>},

    {BankTabs, GroupTabs, Make<CTabSelector>},
    {SeatingPicture, SeatingPicture, Make<CTabSelector>},
    {FirstPartBadge, OutputBusSelector, Make<CImageSelectCtrl>},

    {PartSelector, PartSelector, Make<CPartSelector>},
    {Spin, WidestSpin, Make<CSpinTextCtrl>},
    {KeySelector, KeySelector, Make<CKeySelector>},

    {PatchName, PatchName, Make<CPatchNameCtrl>},
    {PatchList, PatchList, Make<CPatchList>},
    {PresetSelector, PresetSelector, Make<CEffectPresetSelector>},
};

}  // namespace

std::unique_ptr<CSkinWnd> MakeSkinControl(const LayoutItem& item) {
    // BankTabs also lies between FirstPartBadge and OutputBusSelector; it becomes a CTabSelector
    // only because its own row is met first.
    for (const ControlClass& row : kControlClasses) {
        // A PreviewButton whose base id is the StyleAudition command becomes a CHoldButton; with
        // another code it falls through to the next row and becomes a CAuditionButton.
        if (item.type >= row.first && item.type <= row.last &&
            (!row.code || row.code == BaseIdOf(item.code))) {
            return row.make(item);
        }
    }
    return nullptr;
}

}  // namespace tessavilan
