/*
 * Turns keyboard messages into KeyEvent values and mouse messages into PointerInput. A press that
 * OnKeyDown has reported may also bring a character message, so OnCharacter drops control codes
 * and whatever comes with control alone, and no key counts twice. Between messages the reader
 * keeps just the first half of a surrogate pair.
 */
#include "platform/window/win32/win32_input.h"

#include <iterator>

namespace tessavilan {
namespace {

struct NamedKey {
    WPARAM virtualKey;
    Key key;
};

constexpr NamedKey kNamedKeys[] = {
    {VK_BACK, Key::Backspace}, {VK_DELETE, Key::Delete}, {VK_TAB, Key::Tab},     {VK_RETURN, Key::Enter},
    {VK_ESCAPE, Key::Escape},  {VK_LEFT, Key::Left},     {VK_RIGHT, Key::Right}, {VK_UP, Key::Up},
    {VK_DOWN, Key::Down},      {VK_HOME, Key::Home},     {VK_END, Key::End},     {VK_PRIOR, Key::PageUp},
    {VK_NEXT, Key::PageDown},
};

bool IsDown(int virtualKey) {
    // GetKeyState sets the top bit of its signed result while the key is down, hence the test for
    // a negative value.
    return GetKeyState(virtualKey) < 0;
}

// AltGr arrives as control with alt, and types characters.
bool IsControlAlone() {
    return IsDown(VK_CONTROL) && !IsDown(VK_MENU);
}

}  // namespace

std::optional<KeyEvent> CWin32KeyReader::OnKeyDown(WPARAM virtualKey) {
    const bool shift = IsDown(VK_SHIFT);
    for (const NamedKey& named : kNamedKeys) {
        if (named.virtualKey == virtualKey) {
            return KeyEvent{named.key, 0, shift, IsDown(VK_CONTROL)};
        }
    }
    // Virtual key codes of letters are the ASCII capitals, so control with S (0x53) gives 's'
    // (0x73); shift shows only in the flag.
    if (IsControlAlone() && virtualKey >= 'A' && virtualKey <= 'Z') {
        return KeyEvent{Key::Character, static_cast<char32_t>(virtualKey - 'A' + 'a'), shift, true};
    }
    return std::nullopt;
}

std::optional<KeyEvent> CWin32KeyReader::OnCharacter(WPARAM unit) {
    const auto code = static_cast<char16_t>(unit);
    if (code >= 0xD800 && code < 0xDC00) {
        m_highSurrogate = code;
        return std::nullopt;
    }
    char32_t character = code;
    if (code >= 0xDC00 && code < 0xE000) {
        // A second half with no first half stored is dropped.
        if (m_highSurrogate == 0) {
            return std::nullopt;
        }
        // For example, 0xD83D then 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        character = 0x10000 + ((static_cast<char32_t>(m_highSurrogate) - 0xD800) << 10) + (code - 0xDC00);
    }
    // Also cleared by an ordinary character, so a stale first half can't join a later second half.
    m_highSurrogate = 0;
    // Control codes, including those of the named keys and of control with a letter, came as key downs.
    if (character < 0x20 || character == 0x7F || IsControlAlone()) {
        return std::nullopt;
    }
    return KeyEvent{Key::Character, character, IsDown(VK_SHIFT), false};
}

PointerInput MakePointerInput(PointerAction action, Point point, WPARAM buttons, int32_t wheelDelta) {
    // A message's button state is that after it.
    return {action,
            {point, (buttons & MK_LBUTTON) != 0, (buttons & MK_SHIFT) != 0},
            static_cast<uint32_t>(GetMessageTime()),
            wheelDelta};
}

}  // namespace tessavilan
