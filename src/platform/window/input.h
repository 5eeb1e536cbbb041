#pragma once

#include "platform/window/geometry.h"

namespace tessavilan {

// What a window is told of the mouse.
struct MouseEvent {
    Point point;  // in the window's own coordinates; outside it only while it holds the capture
    bool leftButton = false;
    bool shift = false;
};

// The wheel delta of one notch away from the user.
constexpr int32_t kWheelNotch = 120;

enum class CursorShape { Arrow, SizeVertical, SizeHorizontal, Text };

enum class Key : uint8_t {
    Character,
    Backspace,
    Delete,
    Tab,
    Enter,
    Escape,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
};

// A key press.
struct KeyEvent {
    Key key = Key::Character;
    char32_t character = 0;  // of Key::Character
    bool shift = false;
    bool control = false;
};

}  // namespace tessavilan
