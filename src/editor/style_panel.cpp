/*
 * Shows one row of kEnsembleTemplates at a time and applies it once the user agrees. A choice in
 * the selector's menu goes back through the panel's OnMenuCommand to SelectTemplate, which sets
 * m_template and hands the same index to the selector and the seating picture, so that the three
 * agree. Audition and Apply come in as editor commands and act on m_template.
 */
#include "editor/style_panel.h"

#include <string>

#include "controls/prompts.h"
#include "controls/string_table.h"
#include "controls/value_display.h"
#include "editor/layouts/style_layout.h"
#include "params/ensemble_templates.h"
#include "params/synth_access.h"

namespace tessavilan {
namespace {

// Names the template that its panel gives it, and leaves the choice of another to the panel's OnMenuCommand.
class CStyleSelector final : public CValueDisplay {
public:
    using CValueDisplay::CValueDisplay;

    void SetState(int index) override {
        m_index = index;
        Update();
    }

private:
    std::string GetText() const override { return std::string(kEnsembleTemplates[m_index].name); }
    // The id is the row's index, as TrackPopup gave it to the item. The panel answers with
    // SetState, so m_index is not set here.
    void OnCommand(int id) override { GetPanel().OnMenuCommand(id); }

    void TrackPopup(Point point) override {
        CMenu menu;
        for (int index = 0; index < kEnsembleTemplateCount; ++index) {
            menu.Add(index, std::string(kEnsembleTemplates[index].name)).checked = index == m_index;
        }
        TrackMenu(menu, point);
    }

    int m_index = 0;
};

}  // namespace

CStylePanel::CStylePanel() : CPanelBase(kStyleLayout, PanelKind::Floating) {}

std::unique_ptr<CSkinWnd> CStylePanel::MakeControl(const LayoutItem& item) {
    if (item.type == ControlType::StyleSelector) {
        return std::make_unique<CStyleSelector>(item);
    }
    return CPanelBase::MakeControl(item);
}

void CStylePanel::SelectTemplate(int index) {
    m_template = index;
    FindControl(ControlType::StyleSelector)->SetState(index);
    FindControl(ControlType::SeatingPicture)->SetState(index);
}

void CStylePanel::OnEditorCommand(ParamId code, int value) {
    switch (NumberAs<EditorCommand>(code)) {
        case EditorCommand::StyleAudition: Access().PlayEnsembleAudition(m_template, value != 0); break;
        case EditorCommand::Apply: ConfirmApply(); break;
        default: break;
    }
}

void CStylePanel::ConfirmApply() {
    // The callback reads m_template when it runs, not when the question is put. The template is
    // applied first, while the panel that holds the index still has its window.
    Confirm(*this, GetString(StringId::ConfirmApplyStyle), [this] {
        Access().ApplyEnsembleTemplate(m_template, kSetNormal);
        Destroy();
    });
}

}  // namespace tessavilan
