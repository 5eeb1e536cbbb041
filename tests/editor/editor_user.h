#pragma once

#include <optional>
#include <string_view>

#include "editor/main_panel.h"
#include "params/synth_access.h"
#include "support/window_driver.h"

namespace tessavilan {

// The one that holds a rhythm set in the power-on ensemble.
inline constexpr int kPercussionPart = 9;

// A user in front of an open editor. Windows are named by the layout that they show now, and controls by
// their type and by the code that the layout gives them. Asking for one that is not there throws.
class CEditorUser : public CWindowDriver {
public:
    explicit CEditorUser(CSynthAccess& access);

    void OpenEditor();
    void CloseEditor() { m_editor.Destroy(); }
    CMainPanel& Editor() { return m_editor; }

    // Through its own button, and whichever windows lead to that. One that needs a part gets the first that
    // fits.
    void OpenWindow(WindowId id);
    bool IsOpen(WindowId id);
    CPanelBase& Window(WindowId id);
    CSkinWnd& Control(WindowId window, ControlType type, std::optional<ParamId> code = std::nullopt);
    template <typename Class>
    Class& ControlAs(WindowId window, ControlType type, std::optional<ParamId> code = std::nullopt) {
        return dynamic_cast<Class&>(Control(window, type, code));
    }

    using CWindowDriver::Click;
    void Click(WindowId window, ControlType type, std::optional<ParamId> code = std::nullopt) {
        Click(Control(window, type, code));
    }
    // The button that sends the command. Only in the main window does a button's code have a part.
    void ClickCommand(WindowId window, EditorCommand command, int part = 0);
    // One choice of a row of tabs or another picture selector.
    void ClickChoice(const CSkinWnd& selector, int index);
    // The tab of a page, whose area has to be open.
    void TurnTo(WindowId page);
    // Clicks, and waits for the menu.
    void ClickToneName(WindowId window, int part = 0);
    void ChoosePart(WindowId window, int part);

    // Replaces the text of the open dialog's edit box, and presses Enter.
    void EnterText(std::string_view text);

    // A tick, without waiting for the thread's next one.
    void Tick();

private:
    CSynthAccess& m_access;
    CMainPanel m_editor;
};

}  // namespace tessavilan
