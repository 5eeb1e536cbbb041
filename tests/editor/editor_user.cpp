/*
 * Drives an editor as a user does, by finding windows and controls and clicking at their places on
 * the screen. Lookups go through IsOpen, which handles waiting messages first, so a window opened
 * by the previous click is found without further waiting. Windows are searched for afresh each
 * time, and a missing window or control throws, which ends the test at the step that went wrong.
 * OpenWindow and TurnTo build the longer ways, through other windows and tabs, out of these single
 * clicks.
 */
#include "editor/editor_user.h"

#include <stdexcept>

#include "controls/descriptors.h"
#include "controls/panel_messages.h"
#include "editor/layouts/all_layouts.h"
#include "platform/text.h"

namespace tessavilan {
namespace {

// Searches depth first, the window itself before its children. The id comes from the layout shown
// at the moment, so a panel that changes its layout is found under its new id only.
CPanelBase* FindPanel(CWnd& window, WindowId id) {
    auto* panel = dynamic_cast<CPanelBase*>(&window);
    if (panel != nullptr && panel->GetLayout().windowId == id) {
        return panel;
    }
    for (CWnd* child : window.Children()) {
        if (CPanelBase* found = FindPanel(*child, id)) {
            return found;
        }
    }
    return nullptr;
}

// The first match in the panel's order wins, so a loose test picks the earliest control that fits.
template <typename Test>
CSkinWnd& FindControl(const CPanelBase& panel, Test test) {
    for (const auto& control : panel.Controls()) {
        if (test(*control)) {
            return *control;
        }
    }
    throw std::runtime_error(
        Format("Window %d has no such control", static_cast<int>(panel.GetLayout().windowId)));
}

}  // namespace

CEditorUser::CEditorUser(CSynthAccess& access)
    : CWindowDriver({kMainLayout.width, kMainLayout.height}), m_access(access) {
    OpenEditor();
}

// Can be called again after CloseEditor: the same panel object gets a new window. The pump lets it
// settle before anyone looks at it.
void CEditorUser::OpenEditor() {
    m_editor.Create(Root(), m_access, {});
    Pump();
}

void CEditorUser::OpenWindow(WindowId id) {
    using enum EditorCommand;
    using enum WindowId;
    switch (id) {
        case ToneFinder: ClickCommand(Main, OpenToneFinder); break;
        case PartEditor: ClickCommand(Main, OpenPartEditor); break;
        // The same command as for PartEditor; it is the part, one that holds a rhythm set, that
        // decides which editor appears.
        case RhythmEditor: ClickCommand(Main, OpenPartEditor, kPercussionPart); break;
        // ReverbPage has to be showing already, as nothing here turns to it and Window throws
        // otherwise.
        case Reverb: ClickCommand(ReverbPage, OpenReverb); break;
        case OutputSelector: ClickCommand(Main, OpenOutputSelector); break;
        case SystemSetting: ClickCommand(Main, OpenSystemSetting); break;
        case Style: ClickCommand(Main, OpenStyle); break;
        case ScaleTune:
            OpenWindow(PartEditor);
            ClickCommand(PartEditor, OpenScaleTune);
            break;
        case About:
            OpenWindow(SystemSetting);
            TurnTo(OptionsPage);
            ClickCommand(OptionsPage, OpenAbout);
            break;
        // Chorus and Delay. Their button opens one or the other, so the type selector is looked
        // for in whichever is open and then set: choice 0 for Chorus, 1 for Delay.
        default:
            TurnTo(ChorusPage);
            ClickCommand(ChorusPage, OpenChorus);
            ClickChoice(Control(IsOpen(Chorus) ? Chorus : Delay, ControlType::ChorusTypeSelector),
                        id == Delay);
    }
}

bool CEditorUser::IsOpen(WindowId id) {
    Pump();
    return FindPanel(Root(), id) != nullptr;
}

CPanelBase& CEditorUser::Window(WindowId id) {
    if (!IsOpen(id)) {
        throw std::runtime_error(Format("Window %d is not open", static_cast<int>(id)));
    }
    return *FindPanel(Root(), id);
}

CSkinWnd& CEditorUser::Control(WindowId window, ControlType type, std::optional<ParamId> code) {
    return FindControl(Window(window), [&](const CSkinWnd& control) {
        return control.GetType() == type && (!code || control.GetCode() == code);
    });
}

void CEditorUser::ClickCommand(WindowId window, EditorCommand command, int part) {
    Click(FindControl(Window(window), [&](const CSkinWnd& control) {
        // The key within the control's code is cleared first, so a button is found whatever key
        // its code carries.
        return WithKey(control.GetCode(), 0) == MakeCommandId(command, part);
    }));
}

void CEditorUser::ClickChoice(const CSkinWnd& selector, int index) {
    // The rectangles are relative to the selector, and a click needs root coordinates. The index
    // must be one of the selector's choices.
    Click(selector.ToRoot(SelectorDescOf(selector.GetType()).hotRects[index].Center()));
}

void CEditorUser::TurnTo(WindowId page) {
    for (const PageSet* set : kPageSets) {
        const auto& pages = set->pages;
        // A set is used only if it holds the wanted page and one of its pages is showing.
        // Otherwise nothing is clicked, and the next lookup on the page throws.
        const auto wanted =
            std::find_if(pages.begin(), pages.end(), [&](auto& p) { return p.windowId == page; });
        const auto shown =
            std::find_if(pages.begin(), pages.end(), [&](auto& p) { return IsOpen(p.windowId); });
        // Pages and tabs run in parallel, so the third page has tabs[2]. The tab's place is
        // relative to the page that is showing now, not to the wanted one.
        if (wanted != pages.end() && shown != pages.end()) {
            // Near the corner, clear of the lamp that an effect's tab carries.
            Click(Window(shown->windowId).ToRoot(set->tabs[wanted - pages.begin()].TopLeft() + Point{4, 4}));
        }
    }
}

void CEditorUser::ClickToneName(WindowId window, int part) {
    Click(window, ControlType::PatchName, MakePartId(PartParam::ToneName, part));
    // A second click could still make it a double click, which edits the name, so the menu waits
    // until that time is over.
    Advance(Root().DoubleClickTime());
}

void CEditorUser::ChoosePart(WindowId window, int part) {
    const CSkinWnd& selector = Control(window, ControlType::PartSelector);
    Click(selector.ToRoot(SpinDescOf(ControlType::PartSelector).text.Center()));
    // Parts count from 0 and the menu from 1, padded to two places: part 2 is "PART  3".
    PickMenuItem(Format("PART %2d", part + 1));
}

void CEditorUser::EnterText(std::string_view text) {
    // Selects the old text, so that typing replaces it.
    PressControl('a');
    Type(text);
    PressKey(Key::Enter);
}

void CEditorUser::Tick() {
    // The same notification that the tick thread sends, handled before this returns.
    m_editor.Post({WM_PANEL_NOTIFY, PN_TICK});
    Pump();
}

}  // namespace tessavilan
