#pragma once

#include "editor/main_panel.h"
#include "platform/lock.h"
#include "platform/window/error_box.h"
#include "platform/window/root_wnd.h"
#include "plugin/vst2.h"

namespace tessavilan {

// The editor as a host sees it: the main window, inside a window of the host's.
// Any thread but the audio thread: some hosts run editors on a thread of their own, and close on another.
class CVstSynthEditor {
public:
    explicit CVstSynthEditor(CSynthAccess& access);
    ~CVstSynthEditor() { close(); }

    // Valid for as long as the object lives, open or not.
    ERect* getRect() { return &m_rect; }

    // Closes first if it is open. False when there is no display.
    bool open(void* hostWindow);

    // Cancels any menu or dialog.
    void close();

    void idle();

    // A key that the host passes on. False leaves it to the host, as whenever no menu or dialog is open.
    bool onKeyDown(int character, VstKey key, int modifiers);

private:
    CSynthAccess& m_access;
    CLock m_lock;
    CRootWnd m_root;  // outlives the windows that post to it
    CErrorBoxHost m_errorBoxes;
    CMainPanel m_mainPanel;
    ERect m_rect;
};

}  // namespace tessavilan
