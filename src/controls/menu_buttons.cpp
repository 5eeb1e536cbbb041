/*
 * A press shows the pressed frame and opens the button's menu at the click point, converted to
 * root coordinates. The map button hands the chosen id to its panel. The store button turns it
 * into a tone address, asks before overwriting, and only then stores and selects.
 */
#include "controls/menu_buttons.h"

#include "controls/panel_base.h"
#include "controls/prompts.h"
#include "controls/string_table.h"
#include "params/synth_access.h"

namespace tessavilan {
namespace {

// By bank LSB.
constexpr const char* kGroupNames[] = {"String Sections", "Solo Strings", "Brass Sections", "Solo Brasses",
                                       "Woodwinds",       "Key&Perc.",    "Rhythm Set"};

}  // namespace

void CPopupButton::OnLButtonDown(const MouseEvent& event) {
    ShowFrame(kPressedFrame);
    SetFocus();
    ShowMenu(ToRoot(event.point));
}

void CMenuButton::ShowMenu(Point point) {
    CMenu menu;
    menu.Add(kMenuMinimumMap, "Minimum Map");
    menu.Add(kMenuNormalMap, "Normal Map");
    menu.Add(kMenuLogicMap, "Logic");
    menu.AddSeparator();
    menu.Add(kMenuMapFile, "File");
    TrackMenu(menu, point);
}

void CMenuButton::OnCommand(int id) {
    GetPanel().OnMenuCommand(id);
}

void CStoreButton::ShowMenu(Point point) {
    // Remembered when the menu opens and read again after the confirmation, so that switching the
    // panel to another part in between does not redirect the store.
    m_part = GetPanel().GetPart();
    if (CPatchMenuBase* provider = GetPanel().GetMenuProvider()) {
        provider->TrackStoreMenu(*this, point, m_part, MenuHandler());
    } else {
        // No menu opens here that could report its closing, and without this call the button would
        // keep its pressed frame.
        OnMenuClosed();
    }
}

void CStoreButton::OnCommand(int id) {
    const ToneAddress target = ToneOfMenuId(id);
    // The LSB indexes the seven group names in OverwriteQuestion, so 7 and above must stop here.
    if (target.bankLsb >= std::ssize(kGroupNames)) {
        return;
    }
    Confirm(*this, OverwriteQuestion(target), [this, target] {
        // Had the store failed, selecting the program would throw the user's edits away.
        if (Access().StoreUserProgram(m_part, target.bankLsb, target.program, kSetNormal)) {
            SelectPartTone(Access(), m_part, target);
        }
    });
}

std::string CStoreButton::OverwriteQuestion(ToneAddress target) const {
    std::string name = Access().GetParamText(MakeToneNameId(target.bankMsb, target.bankLsb, target.program));
    // For a name of blanks only, the search gives npos; adding 1 wraps to 0 and the whole name is
    // erased.
    name.erase(name.find_last_not_of(' ') + 1);
    return FormatString(StringId::ConfirmOverwrite, kGroupNames[target.bankLsb], target.program + 1,
                        name.c_str());
}

}  // namespace tessavilan
