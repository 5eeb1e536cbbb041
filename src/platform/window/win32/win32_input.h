#pragma once

#include <windows.h>

#include <optional>

#include "platform/window/backend.h"

namespace tessavilan {

// Turns the system's keyboard messages into key presses. Named keys and control with a letter come from
// WM_KEYDOWN, other characters from WM_CHAR, which may bring one in two halves. The window's thread.
class CWin32KeyReader {
public:
    std::optional<KeyEvent> OnKeyDown(WPARAM virtualKey);
    std::optional<KeyEvent> OnCharacter(WPARAM unit);

private:
    char16_t m_highSurrogate = 0;
};

// The mouse as a message tells it, at a point of the window's own.
PointerInput MakePointerInput(PointerAction action, Point point, WPARAM buttons, int32_t wheelDelta = 0);

}  // namespace tessavilan
