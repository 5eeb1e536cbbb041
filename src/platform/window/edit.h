#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/window/widgets.h"

namespace tessavilan {

// A one-line edit box with caret, selection and paste. Its action follows every change that the user makes.
// The root's thread.
class CEdit : public CWidget {
public:
    // In characters. It limits typing and pasting, not SetText.
    void SetLimit(size_t limit) { m_limit = limit; }
    void SelectAll();
    void TabInto() override;

    // The text as a whole number: digits after an optional sign, with blanks around them allowed.
    std::optional<int32_t> Number() const;

    void OnLButtonDown(const MouseEvent& event) override;
    void OnLButtonUp(const MouseEvent& event) override;
    void OnLButtonDblClk(const MouseEvent& event) override;
    void OnMouseMove(const MouseEvent& event) override;
    bool OnMouseWheel(const MouseEvent& event, int32_t delta) override;

protected:
    // Inserts a typed character; an override filters by not passing it on. Pasted text does not come here.
    virtual void OnChar(char32_t character);

    void OnTextChanged() override;
    void OnPaint(CCanvas& canvas) override;
    CursorShape CursorAt(Point /*point*/) const override { return CursorShape::Text; }
    void OnFocusChanged(bool focused) override;
    bool OnKeyDown(const KeyEvent& event) override;
    void OnPaste(std::string_view text) override;
    void OnTimer(int32_t id) override;

private:
    friend class CSpinButtonCtrl;

    void OnCharacterKey(const KeyEvent& event);
    // False when it has no spin button.
    bool Step(int32_t direction);
    void MoveCaret(size_t position, bool extendSelection);
    void ReplaceSelection(std::u32string_view replacement);
    void Erase(size_t toward);
    size_t SelectionStart() const { return std::min(m_caret, m_anchor); }
    size_t SelectionEnd() const { return std::max(m_caret, m_anchor); }
    int32_t OffsetOf(size_t position) const;
    size_t PositionAt(int32_t x) const;

    std::u32string m_characters;  // Text(), decoded
    size_t m_limit = 255;
    size_t m_caret = 0;
    size_t m_anchor = 0;   // the other end of the selection
    int32_t m_scroll = 0;  // pixels of text hidden to the left
    bool m_caretLit = false;
    std::optional<std::pair<int32_t, int32_t>> m_stepRange;  // set by a spin button
};

// Two arrows that step the number in an edit box, as do the wheel and the Up and Down keys there; an arrow
// that is held repeats. A step counts as the user's change of the edit box. The root's thread.
class CSpinButtonCtrl : public CWnd {
public:
    // The buddy must outlive it.
    CSpinButtonCtrl(CEdit& buddy, int32_t minimum, int32_t maximum);

    void OnLButtonDown(const MouseEvent& event) override;
    void OnLButtonUp(const MouseEvent& event) override;
    void OnLButtonDblClk(const MouseEvent& event) override { OnLButtonDown(event); }

protected:
    void OnPaint(CCanvas& canvas) override;
    void OnCaptureLost() override { Hold(0); }
    void OnTimer(int32_t id) override;

private:
    void Hold(int32_t direction);

    CEdit& m_buddy;
    int32_t m_heldDirection = 0;
};

}  // namespace tessavilan
