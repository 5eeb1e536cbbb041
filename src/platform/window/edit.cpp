/*
 * Edits one line of text as decoded characters, with a caret, a selection and a horizontal scroll,
 * and lets a spin button step it as a number. Typing, pasting and erasing all go through
 * ReplaceSelection, which writes the UTF-8 text with SetText and relies on OnTextChanged to
 * refresh m_characters. MoveCaret is where the caret is clamped and scrolled into view. Arrows,
 * wheel and Up and Down keys share Step, which works only once a CSpinButtonCtrl has set the
 * range.
 */
#include "platform/window/edit.h"

#include <charconv>

#include "platform/text.h"
#include "platform/window/root_wnd.h"
#include "platform/window/utf8.h"

namespace tessavilan {
namespace {

constexpr int32_t kTextInset = 5;
constexpr int32_t kCaretInset = 4;
constexpr int32_t kBlinkTimer = 1;
constexpr uint32_t kBlinkMs = 530;

constexpr int32_t kRepeatTimer = 1;
constexpr uint32_t kRepeatDelayMs = 400;
constexpr uint32_t kRepeatMs = 60;

bool IsControlCharacter(char32_t character) {
    return character < U' ' || character == U'\x7F';
}

}  // namespace

void CEdit::SelectAll() {
    m_anchor = 0;
    MoveCaret(m_characters.size(), true);
}

void CEdit::TabInto() {
    SetFocus();
    SelectAll();
}

std::optional<int32_t> CEdit::Number() const {
    std::string_view digits = Trim(Text());
    // std::from_chars takes a minus but no plus, so a plus is dropped here. "+-5" keeps its plus
    // and so fails instead of reading as -5.
    if (digits.starts_with('+') && !digits.starts_with("+-")) {
        digits.remove_prefix(1);
    }
    int32_t number = 0;
    const char* const end = digits.data() + digits.size();
    const std::from_chars_result result = std::from_chars(digits.data(), end, number);
    // Refuses empty text, a number outside int32_t, and anything left over, as in "12a".
    if (result.ec != std::errc{} || result.ptr != end) {
        return std::nullopt;
    }
    return number;
}

void CEdit::OnTextChanged() {
    m_characters = DecodeUtf8(Text());
    MoveCaret(m_characters.size(), false);
}

// Needs the root's fonts, so it may be called only while the window exists.
int32_t CEdit::OffsetOf(size_t position) const {
    return Root()->Fonts().For(DialogFont()).Width(std::u32string_view(m_characters).substr(0, position));
}

size_t CEdit::PositionAt(int32_t x) const {
    const int32_t offset = x - kTextInset + m_scroll;
    size_t position = 0;
    // Compares with the middle of each character: for one that spans 10 to 18, an offset of 14
    // stays before it and 15 goes past it.
    while (position < m_characters.size() && (OffsetOf(position) + OffsetOf(position + 1)) / 2 < offset) {
        ++position;
    }
    return position;
}

void CEdit::MoveCaret(size_t position, bool extendSelection) {
    // Callers may pass a position past the end, as Delete and Right do with m_caret + 1.
    m_caret = std::min(position, m_characters.size());
    if (!extendSelection) {
        m_anchor = m_caret;
    }
    if (Exists()) {
        // Never negative, since std::clamp below needs its lower bound not to exceed the upper.
        const int32_t room = std::max(Bounds().Width() - 2 * kTextInset, 0);
        // Scrolls just far enough to show the caret: with room for 100 pixels and the caret at
        // 150, a scroll of 0 becomes 50.
        m_scroll = std::clamp(m_scroll, OffsetOf(m_caret) - room, OffsetOf(m_caret));
        // Leaves no needless gap after the text: if it shrinks to 80 pixels in that room, the
        // scroll returns to 0.
        m_scroll = std::max(std::min(m_scroll, OffsetOf(m_characters.size()) - room), 0);
    }
    OnFocusChanged(HasFocus());  // the caret shows at once in its new place
}

void CEdit::ReplaceSelection(std::u32string_view replacement) {
    const size_t start = SelectionStart();
    std::u32string characters = m_characters;
    characters.erase(start, SelectionEnd() - start);
    // Cuts the insertion to what the limit leaves once the selection is gone: with a limit of 5,
    // "xyz" over the "cd" of "abcde" gives "abxye". The inner min keeps the unsigned difference
    // from wrapping when SetText has stored a longer text.
    replacement = replacement.substr(0, m_limit - std::min(m_limit, characters.size()));
    characters.insert(start, replacement);

    // Compared before SetText, which leads to m_characters being replaced.
    const bool changed = characters != m_characters;
    // OnTextChanged moves the caret to the end and may scroll there. Restoring the old scroll lets
    // MoveCaret shift the view no more than the new caret needs.
    const int32_t scroll = m_scroll;
    SetText(EncodeUtf8(characters));
    m_scroll = scroll;
    MoveCaret(start + replacement.size(), false);
    if (changed) {
        Act();
    }
}

// Without a selection, first selects from the caret to `toward`; with one, `toward` is ignored. At
// either end of the text nothing gets selected, so the text stays and no action follows.
void CEdit::Erase(size_t toward) {
    if (m_anchor == m_caret) {
        MoveCaret(toward, true);
    }
    ReplaceSelection({});
}

void CEdit::OnChar(char32_t character) {
    if (!IsControlCharacter(character)) {
        ReplaceSelection({&character, 1});
    }
}

void CEdit::OnPaste(std::string_view text) {
    // Cut at the first line break before control characters go; otherwise the lines would be
    // joined into one.
    std::u32string line = DecodeUtf8(text.substr(0, text.find_first_of("\r\n")));
    std::erase_if(line, IsControlCharacter);
    if (!line.empty()) {
        ReplaceSelection(line);
    }
}

bool CEdit::OnKeyDown(const KeyEvent& event) {
    const size_t previous = m_caret > 0 ? m_caret - 1 : 0;
    // Without Shift, an arrow key leaves a selection at its near end: with 2 to 5 selected, Left
    // goes to 2 and Right to 5, wherever the caret was.
    const bool collapses = m_anchor != m_caret && !event.shift;
    switch (event.key) {
        case Key::Character: OnCharacterKey(event); break;
        case Key::Backspace: Erase(previous); break;
        case Key::Delete: Erase(m_caret + 1); break;
        case Key::Left: MoveCaret(collapses ? SelectionStart() : previous, event.shift); break;
        case Key::Right: MoveCaret(collapses ? SelectionEnd() : m_caret + 1, event.shift); break;
        case Key::Home: MoveCaret(0, event.shift); break;
        case Key::End: MoveCaret(m_characters.size(), event.shift); break;
        case Key::Up: return Step(1);
        case Key::Down: return Step(-1);
        default: return false;
    }
    return true;
}

void CEdit::OnCharacterKey(const KeyEvent& event) {
    if (!event.control) {
        OnChar(event.character);
    } else if (event.character == U'a' || event.character == U'A') {
        SelectAll();
    } else if (event.character == U'v' || event.character == U'V') {
        Root()->Backend().RequestPaste();
    }
}

bool CEdit::Step(int32_t direction) {
    if (!m_stepRange) {
        return false;
    }
    const auto [minimum, maximum] = *m_stepRange;
    // Text that is no number counts as the minimum. The sum is 64 bits wide, so stepping from the
    // largest int32_t cannot overflow before the clamp.
    const int64_t number = int64_t{Number().value_or(minimum)} + direction;
    const std::string text = std::to_string(std::clamp<int64_t>(number, minimum, maximum));
    // At a limit the text stays and no action follows, but the key or wheel still counts as
    // handled. In a range of 1 to 10, "25" stepped down becomes "10".
    if (text != Text()) {
        SetText(text);
        Act();
    }
    return true;
}

void CEdit::OnLButtonDown(const MouseEvent& event) {
    SetFocus();
    SetCapture();
    MoveCaret(PositionAt(event.point.x), event.shift);
}

void CEdit::OnLButtonUp(const MouseEvent& /*event*/) {
    ReleaseCapture();
}

void CEdit::OnLButtonDblClk(const MouseEvent& /*event*/) {
    TabInto();
}

void CEdit::OnMouseMove(const MouseEvent& event) {
    if (HasCapture()) {
        MoveCaret(PositionAt(event.point.x), true);
    }
}

bool CEdit::OnMouseWheel(const MouseEvent& /*event*/, int32_t delta) {
    return Step(delta > 0 ? 1 : -1);
}

void CEdit::OnFocusChanged(bool focused) {
    m_caretLit = focused;
    focused ? SetTimer(kBlinkTimer, kBlinkMs) : KillTimer(kBlinkTimer);
    Invalidate();
}

void CEdit::OnTimer(int32_t /*id*/) {
    m_caretLit = !m_caretLit;
    Invalidate();
}

void CEdit::OnPaint(CCanvas& canvas) {
    const Rect client = ClientRect();
    PaintWell(canvas, client, IsEnabled(), HasFocus());

    // One pixel wider on each side than the text's inset, which leaves room for the caret when it
    // stands at the far right.
    CCanvas field = canvas.ClippedTo(client.Inflated(1 - kTextInset, 0));
    const Rect line{kTextInset - m_scroll, 0, client.right, client.bottom};
    const TextFormat format{HAlign::Left, VAlign::Center};
    field.Text(line, Text(), DialogFont(), TextColor(), format);

    const Rect selection{line.left + OffsetOf(SelectionStart()), kCaretInset - 1,
                         line.left + OffsetOf(SelectionEnd()), client.bottom - kCaretInset};
    if (HasFocus() && !selection.IsEmpty()) {
        field.Fill(selection, kAccentColor);
        // Draws the whole line again in the same place, clipped to the selection, so the letters
        // keep their positions as their colour changes.
        field.ClippedTo(selection).Text(line, Text(), DialogFont(), kOnAccentColor, format);
    } else if (m_caretLit) {
        field.Fill({selection.left, selection.top, selection.left + 1, selection.bottom}, kTextColor);
    }
}

// Setting the range also turns on the buddy's own keys and wheel. The minimum must not exceed the
// maximum, as Step clamps between them.
CSpinButtonCtrl::CSpinButtonCtrl(CEdit& buddy, int32_t minimum, int32_t maximum) : m_buddy(buddy) {
    buddy.m_stepRange = {minimum, maximum};
}

void CSpinButtonCtrl::OnLButtonDown(const MouseEvent& event) {
    m_buddy.SetFocus();
    SetCapture();
    // Sets the direction that the next line steps in, and starts the longer delay before
    // repeating.
    Hold(event.point.y < ClientRect().Center().y ? 1 : -1);
    m_buddy.Step(m_heldDirection);
}

void CSpinButtonCtrl::OnLButtonUp(const MouseEvent& /*event*/) {
    ReleaseCapture();
    Hold(0);
}

void CSpinButtonCtrl::OnTimer(int32_t /*id*/) {
    // Replaces the first delay with the shorter interval: a held arrow steps at once, after 400
    // ms, and then about every 60 ms.
    SetTimer(kRepeatTimer, kRepeatMs);
    m_buddy.Step(m_heldDirection);
}

void CSpinButtonCtrl::Hold(int32_t direction) {
    m_heldDirection = direction;
    direction != 0 ? SetTimer(kRepeatTimer, kRepeatDelayMs) : KillTimer(kRepeatTimer);
    Invalidate();
}

void CSpinButtonCtrl::OnPaint(CCanvas& canvas) {
    const Rect client = ClientRect();
    const auto paintHalf = [&](const Rect& half, Direction arrow, int32_t direction) {
        PaintFace(canvas, half, m_heldDirection == direction ? FaceState::Pressed : FaceState::Normal);
        PaintArrow(canvas, half, arrow, kTextColor);
    };
    // The halves overlap by one row, so that their borders share it.
    paintHalf({0, 0, client.right, client.Center().y + 1}, Direction::Up, 1);
    paintHalf({0, client.Center().y, client.right, client.bottom}, Direction::Down, -1);
}

}  // namespace tessavilan
