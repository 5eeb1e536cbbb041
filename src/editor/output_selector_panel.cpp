/*
 * Refreshes its controls on output codes, on changes of everything and on tone names, which it
 * shows beside each part's selector.
 */
#include "editor/output_selector_panel.h"

#include "editor/layouts/output_selector_layout.h"

namespace tessavilan {

COutputSelectorPanel::COutputSelectorPanel() : CPanelBase(kOutputSelectorLayout, PanelKind::Floating) {}

bool COutputSelectorPanel::Follows(ParamId code) const {
    return CategoryOf(code) == kParamOutput || CategoryOf(code) == kParamAll ||
           BaseIdOf(code) == MakePartId(PartParam::ToneName);
}

}  // namespace tessavilan
