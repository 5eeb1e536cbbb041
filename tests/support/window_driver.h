#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/menu.h"
#include "platform/window/message_box.h"
#include "platform/window/offscreen_backend.h"
#include "platform/window/root_wnd.h"

namespace tessavilan {

class CMenuTracker;

// Plays the user at an offscreen root window. Every action sends real input events and then pumps, so that on
// return its messages are delivered and the screen is painted. Time passes only through Advance. An action
// that cannot be done (no such menu item or button) fails the test. Points are the root's: see CenterOf and
// ToRoot. Declare it before the windows that it drives.
class CWindowDriver {
public:
    static constexpr Size kDefaultSize{720, 590};

    explicit CWindowDriver(Size size = kDefaultSize);

    CRootWnd& Root() { return m_root; }
    // The cursor, the clipboard, the documents opened, ... Only while the root is open.
    COffscreenBackend::State& System() { return m_backend->GetState(); }
    void Pump() { m_root.Pump(); }
    // For input that the actions below cannot make.
    void Send(const BackendEvent& event);
    // Pumps at every millisecond on the way.
    void Advance(uint32_t milliseconds);

    // Mouse. Two clicks never merge into a double click, however little time has passed.
    static Point CenterOf(const CWnd& window) { return window.ToRoot(window.ClientRect().Center()); }
    void HoldShift(bool held) { m_mouse.shift = held; }
    void MoveTo(Point point);
    void Press(Point point);
    void Release(Point point);
    void Click(Point point);
    void Click(const CWnd& window) { Click(CenterOf(window)); }
    void DoubleClick(Point point);
    void RightClick(Point point);
    // Press, one move, release.
    void Drag(Point from, Point to);
    // kWheelNotch is one notch up.
    void Wheel(Point point, int32_t delta);
    // The system takes the mouse away in the middle of a press.
    void LoseMouse();

    // Keyboard.
    void Type(std::string_view text);
    void PressKey(Key key);
    void PressControl(char letter);
    void Paste(std::string_view text);

    // Menus. A path holds the texts of the items that lead through sub-menus.
    // OpenMenu is the whole menu that is being shown, or null.
    const CMenu* OpenMenu();
    // Of its top level, with "-" for a separator.
    std::vector<std::string> MenuTexts();
    // Leaves the menu open, with the last item of the path under the mouse and its sub-menu shown.
    void HoverMenuItem(std::initializer_list<std::string_view> path);
    void PickMenuItem(std::initializer_list<std::string_view> path);
    void PickMenuItem(std::string_view text) { PickMenuItem({text}); }

    // Dialogs. OpenDialog is the topmost dialog or message box, or null; its Text() is the title.
    CDialog* OpenDialog();
    // What it says if it is a message box.
    std::optional<MessageContent> OpenMessage();
    // Its text, or an empty one.
    std::string MessageText();
    // Clicks the topmost dialog's button or check box with this text.
    void PressButton(std::string_view text);
    // In the open file dialog: types the path in place of the name and presses Enter.
    void ChooseFile(std::string_view path);

    // The first window with this id or text: in the topmost dialog if one is open, else anywhere. Null for
    // none.
    CWnd* FindById(int32_t id);
    CWnd* FindByText(std::string_view text);

    // What the user sees, after a pump.
    const CBitmap& Screen();
    Color PixelAt(Point point) { return Screen().At(point); }
    CBitmap Picture(const Rect& area);
    CBitmap Picture(const CWnd& window) { return Picture(window.ClientRect().Moved(window.ToRoot({}))); }

private:
    void Send(PointerAction action, Point point, int32_t wheelDelta = 0);
    const CMenuTracker* Tracker();
    const CWnd& SearchScope();
    bool ReachMenuItem(std::initializer_list<std::string_view> path);

    CRootWnd m_root;
    COffscreenBackend* m_backend;
    MouseEvent m_mouse;
    uint32_t m_inputTimeMs = 0;
};

// Each pixel becomes a square of `zoom` pixels.
bool SavePng(const CBitmap& picture, const std::string& path, int32_t zoom = 1);

}  // namespace tessavilan
