/*
 * Decides which controls of the effect views are refreshed when a parameter changes. Follows lets
 * through the codes of an effect's own category and those that concern everything; OnValueChanged
 * then updates the controls of that code, or all of them after a new type, preset or performance.
 * The chorus/delay window may also have to exchange its controls, since its two forms have
 * different ones.
 */
#include "editor/effect_panels.h"

#include "editor/layouts/effect_layouts.h"
#include "editor/layouts/main_layout.h"
#include "params/synth_access.h"

namespace tessavilan {
namespace {

constexpr int kDelayType = 2;

bool Concerns(ParamId code, ParamCategory effect) {
    return CategoryOf(code) == effect || CategoryOf(code) == kParamAll;
}

// A new type or preset brings new values for all of an effect's parameters, and announces none of them.
bool ChangesEverything(ParamId code) {
    switch (BaseIdOf(code)) {
        case MakeReverbId(ReverbParam::Type):
        case MakeReverbId(ReverbParam::Preset):
        case MakeChorusId(ChorusParam::Type):
        case MakeChorusId(ChorusParam::Preset):
        case kPerformanceChanged: return true;
        default: return false;
    }
}

}  // namespace

CEffectTabPanel::CEffectTabPanel() : CPagedPanel(kEffectPages, kMainLayout) {}

bool CEffectTabPanel::Follows(ParamId code) const {
    return Concerns(code, kParamReverb) || Concerns(code, kParamChorus);
}

void CEffectTabPanel::OnValueChanged(ParamId code) {
    const bool all = ChangesEverything(code);
    // The two edited lamps go along with any change: a new reverb level updates the controls
    // stored under its id and both lamps, nothing else.
    UpdateWhere([&](ParamId stored) {
        return all || stored == code || stored == kReverbEdited || stored == kChorusEdited;
    });
}

CReverbPanel::CReverbPanel() : CPanelBase(kReverbLayout, PanelKind::Floating) {}

bool CReverbPanel::Follows(ParamId code) const {
    return Concerns(code, kParamReverb);
}

void CReverbPanel::OnValueChanged(ParamId code) {
    if (ChangesEverything(code)) {
        UpdateAll();
    } else {
        UpdateById(code);
    }
}

CChorusDelayPanel::CChorusDelayPanel() : CPanelBase(kChorusLayout, PanelKind::Floating) {}

bool CChorusDelayPanel::Open(CWnd& parent, CSynthAccess& access) {
    // Before the base opens the window, since the type may have changed while it was closed.
    Relayout(access);
    return CPanelBase::Open(parent, access);
}

bool CChorusDelayPanel::Follows(ParamId code) const {
    return Concerns(code, kParamChorus);
}

void CChorusDelayPanel::OnValueChanged(ParamId code) {
    if (ChangesEverything(code)) {
        Relayout(Access());
    } else {
        UpdateById(code);
    }
}

void CChorusDelayPanel::Relayout(CSynthAccess& access) {
    const bool delay = access.GetParam(MakeChorusId(ChorusParam::Type)) == kDelayType;
    const PanelLayout& layout = delay ? kDelayLayout : kChorusLayout;
    // The window ids tell the two forms apart. Controls are built anew only when the form changes;
    // a new preset of the same type just refreshes the values.
    if (layout.windowId != GetLayout().windowId) {
        CreateControls(layout);
    } else {
        UpdateAll();
    }
}

}  // namespace tessavilan
