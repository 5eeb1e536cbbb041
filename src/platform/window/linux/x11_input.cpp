#include "platform/window/linux/x11_input.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace tessavilan {
namespace {

struct NamedKey {
    KeySym symbol;
    KeySym alternative;  // on the keypad, as a rule
    Key key;
};

constexpr NamedKey kNamedKeys[] = {
    {XK_BackSpace, XK_BackSpace, Key::Backspace},
    {XK_Delete, XK_KP_Delete, Key::Delete},
    {XK_Tab, XK_ISO_Left_Tab, Key::Tab},
    {XK_Return, XK_KP_Enter, Key::Enter},
    {XK_Escape, XK_Escape, Key::Escape},
    {XK_Left, XK_KP_Left, Key::Left},
    {XK_Right, XK_KP_Right, Key::Right},
    {XK_Up, XK_KP_Up, Key::Up},
    {XK_Down, XK_KP_Down, Key::Down},
    {XK_Home, XK_KP_Home, Key::Home},
    {XK_End, XK_KP_End, Key::End},
    {XK_Page_Up, XK_KP_Page_Up, Key::PageUp},
    {XK_Page_Down, XK_KP_Page_Down, Key::PageDown},
};

// Symbols stand for themselves in Latin-1, and for ASCII and Unicode at an offset. 0 for any other.
char32_t CharacterOf(KeySym symbol) {
    constexpr KeySym kKeypadOffset = XK_KP_0 - '0';
    constexpr KeySym kUnicodeOffset = 0x01000000;
    constexpr KeySym kLastUnicode = 0x10FFFF;
    if (symbol >= XK_space && symbol <= XK_ydiaeresis) {
        return static_cast<char32_t>(symbol);
    }
    if (symbol >= XK_KP_Multiply && symbol <= XK_KP_9) {
        return static_cast<char32_t>(symbol - kKeypadOffset);
    }
    return symbol > kUnicodeOffset && symbol <= kUnicodeOffset + kLastUnicode
               ? static_cast<char32_t>(symbol - kUnicodeOffset)
               : 0;
}

std::optional<BackendEvent> TranslateKey(XKeyEvent& event) {
    // No input method: opening one needs the locale of the process to be set.
    KeySym symbol = NoSymbol;
    char unused[8];
    XLookupString(&event, unused, sizeof unused, &symbol, nullptr);

    KeyEvent key{Key::Character, CharacterOf(symbol), (event.state & ShiftMask) != 0,
                 (event.state & ControlMask) != 0};
    for (const NamedKey& named : kNamedKeys) {
        if (symbol == named.symbol || symbol == named.alternative) {
            key.key = named.key;
        }
    }
    if (key.key == Key::Character && key.character == 0) {
        return std::nullopt;
    }
    return key;
}

template <typename Event>
PointerInput MakeInput(PointerAction action, const Event& event, int32_t wheelDelta = 0) {
    // An event's state is that before it.
    const bool left = action == PointerAction::LeftDown ||
                      (action != PointerAction::LeftUp && (event.state & Button1Mask) != 0);
    return {action,
            {{event.x, event.y}, left, (event.state & ShiftMask) != 0},
            static_cast<uint32_t>(event.time),
            wheelDelta};
}

std::optional<BackendEvent> TranslatePress(const XButtonEvent& event) {
    switch (event.button) {
        case Button1: return MakeInput(PointerAction::LeftDown, event);
        case Button3: return MakeInput(PointerAction::RightDown, event);
        case Button4: return MakeInput(PointerAction::Wheel, event, kWheelNotch);
        case Button5: return MakeInput(PointerAction::Wheel, event, -kWheelNotch);
        default: return std::nullopt;
    }
}

std::optional<BackendEvent> TranslateLeave(const XCrossingEvent& event) {
    if (event.mode == NotifyGrab) {
        return MakeInput(PointerAction::Lost, event);
    }
    if ((event.state & Button1Mask) == 0) {
        return MakeInput(PointerAction::Leave, event);
    }
    return std::nullopt;
}

}  // namespace

std::optional<BackendEvent> TranslateX11Input(XEvent& event) {
    switch (event.type) {
        case KeyPress: return TranslateKey(event.xkey);
        case ButtonPress: return TranslatePress(event.xbutton);
        case ButtonRelease:
            if (event.xbutton.button == Button1) {
                return MakeInput(PointerAction::LeftUp, event.xbutton);
            }
            return std::nullopt;
        case MotionNotify: return MakeInput(PointerAction::Move, event.xmotion);
        case LeaveNotify: return TranslateLeave(event.xcrossing);
        default: return std::nullopt;
    }
}

}  // namespace tessavilan
