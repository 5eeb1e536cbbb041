#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/theme.h"
#include "platform/window/wnd.h"

// The simple widgets of dialogs; see also edit.h. All of them: the root's thread.

namespace tessavilan {

// A window that the user operates, and that Tab visits.
class CWidget : public CWnd {
public:
    // Called after the user pressed it or changed what it holds; never for a change that the program made.
    void SetAction(std::function<void()> action) { m_action = std::move(action); }
    // Takes the focus as Tab gives it.
    virtual void TabInto() { SetFocus(); }

    void OnLButtonDblClk(const MouseEvent& event) override { OnLButtonDown(event); }

protected:
    void Act() const;
    void OnFocusChanged(bool /*focused*/) override { Invalidate(); }
    Color TextColor() const { return IsEnabled() ? kTextColor : kDisabledTextColor; }

private:
    std::function<void()> m_action;
};

// Shows its text.
class CStatic : public CWnd {
public:
    static constexpr TextFormat kDefaultFormat{HAlign::Left, VAlign::Center, Overflow::Ellipsis};

    explicit CStatic(TextFormat format = kDefaultFormat, Font font = DialogFont());

protected:
    void OnPaint(CCanvas& canvas) override;

private:
    TextFormat m_format;
    Font m_font;
};

enum class ButtonStyle {
    Push,
    Default,  // a push button marked as the one that Enter presses
    Latch,    // looks like a push button, and stays down while checked
    CheckBox,
};

class CButton : public CWidget {
public:
    explicit CButton(std::string_view text, ButtonStyle style = ButtonStyle::Push);

    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked);

    void OnLButtonDown(const MouseEvent& event) override;
    void OnLButtonUp(const MouseEvent& event) override;
    void OnMouseMove(const MouseEvent& event) override;

protected:
    void OnPaint(CCanvas& canvas) override;
    void OnMouseLeave() override { SetUnderMouse(false); }
    void OnCaptureLost() override { Invalidate(); }
    bool OnKeyDown(const KeyEvent& event) override;

private:
    bool Toggles() const { return m_style == ButtonStyle::Latch || m_style == ButtonStyle::CheckBox; }
    void Click();
    void SetUnderMouse(bool underMouse);
    void PaintCheckBox(CCanvas& canvas) const;

    ButtonStyle m_style;
    bool m_checked = false;
    bool m_underMouse = false;
};

// Shows one of a list of texts, which is also its Text(), and drops the list down to choose another.
class CComboBox : public CWidget {
public:
    // Selects the first.
    void SetItems(std::vector<std::string> items);
    int32_t Selection() const { return m_selection; }
    // An index outside the list is ignored.
    void Select(int32_t index);

    void OnLButtonDown(const MouseEvent& event) override;
    bool OnMouseWheel(const MouseEvent& event, int32_t delta) override;

protected:
    void OnPaint(CCanvas& canvas) override;
    bool OnKeyDown(const KeyEvent& event) override;

private:
    void DropDown();
    void Choose(int32_t index);

    std::vector<std::string> m_items;
    int32_t m_selection = 0;
};

class CProgressCtrl : public CWnd {
public:
    // The bar is full at `limit`, and empty whatever its position while that is 0.
    void SetLimit(int32_t limit);
    int32_t Limit() const { return m_limit; }
    void SetPosition(int32_t position);
    void SetColors(Color bar, Color background);

protected:
    void OnPaint(CCanvas& canvas) override;

private:
    int32_t m_limit = 0;
    int32_t m_position = 0;
    Color m_bar = kAccentColor;
    Color m_background = kPanelColor;
};

}  // namespace tessavilan
