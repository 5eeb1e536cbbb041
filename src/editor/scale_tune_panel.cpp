#include "editor/scale_tune_panel.h"

#include <string>

#include "controls/value_display.h"
#include "editor/layouts/scale_tune_layout.h"
#include "params/synth_access.h"
#include "params/temperaments.h"

namespace tessavilan {
namespace {

constexpr int kNoTemperament = -1;
constexpr int kEqualTemperament = 0;  // the same on every key

// The id of a menu item counts temperaments in hundreds and keys in ones.
constexpr int kFirstMenuId = 32835;
constexpr int kMenuIdsPerTemperament = 100;

// Applies a temperament from its menu, and names the one last applied. A part keeps only the twelve values,
// so the name is this control's own memory.
class CTemperamentDisplay final : public CValueDisplay {
public:
    using CValueDisplay::CValueDisplay;

    void SetState(int temperament) override {
        m_temperament = temperament;
        Update();
    }

private:
    // A window of its own starts with no name: the part's values may have been edited since.
    bool OnCreate() override {
        m_temperament = kNoTemperament;
        return CValueDisplay::OnCreate();
    }
    std::string GetText() const override;
    void TrackPopup(Point point) override;
    void OnCommand(int id) override;

    int m_temperament = kNoTemperament;
    int m_key = 0;
};

std::string CTemperamentDisplay::GetText() const {
    if (m_temperament == kNoTemperament) {
        return {};
    }
    std::string text(kTemperaments[m_temperament].name);
    return m_temperament == kEqualTemperament ? text : text.append(kScaleNoteNames[m_key]);
}

void CTemperamentDisplay::TrackPopup(Point point) {
    CMenu menu;
    menu.Add(kFirstMenuId, std::string(kTemperaments[kEqualTemperament].name));
    for (int temperament = kEqualTemperament + 1; temperament < kTemperamentCount; ++temperament) {
        CMenu keys;
        for (int key = 0; key < std::ssize(kScaleNoteNames); ++key) {
            keys.Add(kFirstMenuId + kMenuIdsPerTemperament * temperament + key,
                     std::string(kScaleNoteNames[key]));
        }
        menu.AddSubMenu(std::string(kTemperaments[temperament].name), std::move(keys));
    }
    TrackMenu(menu, point);
}

void CTemperamentDisplay::OnCommand(int id) {
    m_temperament = (id - kFirstMenuId) / kMenuIdsPerTemperament;
    m_key = (id - kFirstMenuId) % kMenuIdsPerTemperament;
    Access().ApplyTemperament(GetPanel().GetPart(), m_temperament, m_key, kSetNormal);
}

}  // namespace

CScaleTunePanel::CScaleTunePanel() : CPanelBase(kScaleTuneLayout, PanelKind::Floating) {}

bool CScaleTunePanel::Open(CWnd& parent, CSynthAccess& access, int part) {
    if (!Exists()) {
        SetPart(part);
    }
    return CPanelBase::Open(parent, access);
}

std::unique_ptr<CSkinWnd> CScaleTunePanel::MakeControl(const LayoutItem& item) {
    if (item.type == ControlType::TemperamentDisplay) {
        return std::make_unique<CTemperamentDisplay>(item);
    }
    return CPanelBase::MakeControl(item);
}

bool CScaleTunePanel::Follows(ParamId code) const {
    const bool retunes =
        CategoryOf(code) == kParamScaleTune || BaseIdOf(code) == MakePartId(PartParam::Program);
    return CategoryOf(code) == kParamAll || (retunes && PartOf(code) == GetPart());
}

void CScaleTunePanel::OnValueChanged(ParamId code) {
    if (CategoryOf(code) != kParamScaleTune) {
        // A new tone brings its own tuning.
        FindControl(ControlType::TemperamentDisplay)->SetState(kNoTemperament);
        UpdateAll();
    } else if (NumberAs<ScaleTuneParam>(code) == ScaleTuneParam::AllNotes) {
        UpdateAll();
    } else {
        UpdateByResolvedId(code);
    }
}

}  // namespace tessavilan
