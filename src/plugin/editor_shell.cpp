/*
 * Connects the host's editor calls to a root window with the main panel in it. open, close and
 * idle hold the same lock while they build, tear down or pump the window tree; onKeyDown
 * translates a key and posts it to the root.
 */
#include "plugin/editor_shell.h"

#include <utility>

#include "platform/window/window_system.h"

namespace tessavilan {
namespace {

constexpr std::pair<VstKey, Key> kNamedKeys[] = {
    {VstKey::Backspace, Key::Backspace}, {VstKey::Delete, Key::Delete},     {VstKey::Tab, Key::Tab},
    {VstKey::Return, Key::Enter},        {VstKey::Enter, Key::Enter},       {VstKey::Escape, Key::Escape},
    {VstKey::Left, Key::Left},           {VstKey::Right, Key::Right},       {VstKey::Up, Key::Up},
    {VstKey::Down, Key::Down},           {VstKey::Home, Key::Home},         {VstKey::End, Key::End},
    {VstKey::PageUp, Key::PageUp},       {VstKey::PageDown, Key::PageDown},
};

ERect RectOfSize(Size size) {
    // The fields are 16 bits wide, so neither side may exceed 32767.
    return {.bottom = static_cast<int16_t>(size.height), .right = static_cast<int16_t>(size.width)};
}

}  // namespace

// m_rect is computed from m_mainPanel, so the panel has to be declared before it in the class.
CVstSynthEditor::CVstSynthEditor(CSynthAccess& access)
    : m_access(access), m_rect(RectOfSize(m_mainPanel.GetSize())) {}

bool CVstSynthEditor::open(void* hostWindow) {
    const CLockGuard guard(m_lock);
    // Lets the host open again without a close in between.
    m_root.Close();
    // Runs left to right and stops at the first step that fails.
    return m_root.Open(OpenEmbeddedWindow(hostWindow, m_mainPanel.GetSize())) &&
           m_errorBoxes.Create(m_root, {}) && m_mainPanel.Create(m_root, m_access, {});
}

void CVstSynthEditor::close() {
    const CLockGuard guard(m_lock);
    m_root.Close();
}

void CVstSynthEditor::idle() {
    const CLockGuard guard(m_lock);
    m_root.Pump();
}

bool CVstSynthEditor::onKeyDown(int character, VstKey key, int modifiers) {
    // The command modifier counts as control.
    KeyEvent event{.shift = (modifiers & kVstShift) != 0,
                   .control = (modifiers & (kVstControl | kVstCommand)) != 0};
    for (const auto& [hostKey, ownKey] : kNamedKeys) {
        if (hostKey == key) {
            event.key = ownKey;
            return m_root.PostKey(event);
        }
    }
    // Most hosts give a letter in lower case whatever the shift key says.
    const bool capital = event.shift && character >= 'a' && character <= 'z';
    // Shift with 'a' (97) gives 97 - 97 + 65 = 65, 'A'; a character that is already a capital
    // stays as it is.
    event.character = key == VstKey::Space ? ' ' : capital ? character - 'a' + 'A' : character;
    // False for a key that is neither named nor printable, such as one with character 0, and when
    // the root refuses the post.
    return event.character >= ' ' && m_root.PostKey(event);
}

}  // namespace tessavilan
