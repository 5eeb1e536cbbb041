#pragma once

#include "controls/panel_base.h"

namespace tessavilan {

// Shows the seating of an ensemble template, plays its example and applies it to the parts.
// Threads: as CPanelBase.
class CStylePanel final : public CPanelBase {
public:
    CStylePanel();

    // A row of kEnsembleTemplates.
    void SelectTemplate(int index);

    void OnEditorCommand(ParamId code, int value) override;
    void OnMenuCommand(int id) override { SelectTemplate(id); }

private:
    bool Follows(ParamId code) const override { return CategoryOf(code) == kParamCommand; }
    std::unique_ptr<CSkinWnd> MakeControl(const LayoutItem& item) override;
    void OnControlsCreated() override { SelectTemplate(0); }

    void ConfirmApply();

    int m_template = 0;
};

}  // namespace tessavilan
