/*
 * Tries tones on a part against a snapshot of it. Once the controls exist, BeginBrowsing takes the
 * snapshot through Apply and turns the tabs and the list to the bank of the part's tone. Cancel
 * writes the snapshot back, while Ok closes the window and leaves the part as it is. The bank and
 * group shown are the panel's own state, so turning the tabs does not change the part.
 */
#include "editor/tone_finder_panel.h"

#include "controls/patch_list.h"
#include "editor/layouts/tone_finder_layout.h"
#include "params/synth_access.h"

namespace tessavilan {

CToneFinderPanel::CToneFinderPanel() : CPanelBase(kToneFinderLayout, PanelKind::Floating) {}

bool CToneFinderPanel::Open(CWnd& parent, CSynthAccess& access, int part) {
    // An open window has a snapshot to put back before it moves to another part. A closed one has
    // none, and takes its first when its controls are created.
    if (Exists()) {
        OnPartChanged(part);
    } else {
        SetPart(part);
    }
    return CPanelBase::Open(parent, access);
}

void CToneFinderPanel::OnDestroy() {
    CPanelBase::OnDestroy();
    // Moving in an empty vector gives up the image's memory too, which clear() would keep.
    m_snapshot = std::vector<uint8_t>();
}

void CToneFinderPanel::BeginBrowsing() {
    Apply();
    const ToneAddress tone = GetPartTone(Access(), GetPart());
    m_bankShown = tone.bankMsb;
    m_groupShown = tone.bankLsb;
    UpdateAll();
}

void CToneFinderPanel::Apply() {
    m_snapshot = Access().GetPartImage(GetPart());
}

void CToneFinderPanel::Cancel() {
    // Has to come before Destroy, since OnDestroy empties the snapshot.
    Access().SetPartImage(GetPart(), m_snapshot);
    Destroy();
}

void CToneFinderPanel::OnPartChanged(int part) {
    if (part != GetPart()) {
        // The old part is restored while GetPart() still names it, and before BeginBrowsing
        // overwrites the snapshot with the new part's image.
        Access().SetPartImage(GetPart(), m_snapshot);
        SetPart(part);
        BeginBrowsing();
    }
}

void CToneFinderPanel::UpdateAll() {
    CPanelBase::UpdateAll();
    FindControl(ControlType::BankTabs)->SetState(m_bankShown);
    FindControl(ControlType::GroupTabs)->SetState(m_groupShown);
    static_cast<CPatchList*>(FindControl(ControlType::PatchList))->SetBank(m_bankShown, m_groupShown);
}

bool CToneFinderPanel::Follows(ParamId code) const {
    return CategoryOf(code) == kParamCommand || CategoryOf(code) == kParamAll ||
           BaseIdOf(code) == MakePartId(PartParam::Program) ||
           BaseIdOf(code) == MakePartId(PartParam::Refresh);
}

void CToneFinderPanel::OnValueChanged(ParamId code) {
    if (BaseIdOf(code) == MakePartId(PartParam::Refresh)) {
        // A refresh of another part moves the window there; one of the current part leaves the
        // snapshot alone.
        OnPartChanged(PartOf(code));
    } else {
        CPanelBase::OnValueChanged(code);
    }
}

void CToneFinderPanel::OnEditorCommand(ParamId code, int value) {
    switch (NumberAs<EditorCommand>(code)) {
        case EditorCommand::ToneFinderGroup:
            m_groupShown = value;
            UpdateAll();
            break;
        case EditorCommand::ToneFinderBank:
            m_bankShown = value;
            UpdateAll();
            break;
        case EditorCommand::PatchListChanged: FindControl(ControlType::PatchList)->Update(); break;
        case EditorCommand::Ok: Destroy(); break;
        case EditorCommand::Cancel: Cancel(); break;
        case EditorCommand::Apply: Apply(); break;
        default: break;
    }
}

}  // namespace tessavilan
