#pragma once

#include "controls/image_strip.h"
#include "controls/skin_font.h"
#include "controls/skin_wnd.h"

// The controls that show a text beside two arrows. The editor's thread.

namespace tessavilan {

// A click on an arrow is one step, taken at the release. A double click on the text asks for the value.
class CSpinTextCtrl : public CRangedWnd {
public:
    explicit CSpinTextCtrl(const LayoutItem& item) : CSpinTextCtrl(item, {HAlign::Center, VAlign::Center}) {}

    void Update() override;

    void OnLButtonDown(const MouseEvent& event) override;
    void OnLButtonUp(const MouseEvent& event) override;
    void OnLButtonDblClk(const MouseEvent& event) override;

protected:
    CSpinTextCtrl(const LayoutItem& item, TextFormat format);

    virtual void UpdateText() { ShowParamText(); }
    const Rect& TextRect() const { return m_desc.text; }

private:
    // Each with the step that it makes.
    enum Arrow { kDecrement = -1, kNoArrow = 0, kIncrement = 1 };

    void Draw(CCanvas& canvas) override;
    void OnCaptureLost() override { ShowPressed(kNoArrow); }
    Arrow ArrowAt(Point point) const;
    void ShowPressed(Arrow arrow);

    const SpinDesc& m_desc;
    CImageStrip m_increment;
    CImageStrip m_decrement;
    CSkinFont m_font;
    TextFormat m_format;
    Arrow m_pressed = kNoArrow;
};

// Selects what its panel edits. A press on the text opens a menu of every value in the range.
class CSpinMenuCtrl : public CSpinTextCtrl {
public:
    void OnLButtonDown(const MouseEvent& event) override;
    void OnLButtonDblClk(const MouseEvent& event) override { OnLButtonDown(event); }

protected:
    // A value's menu item has the id `menuIdBase` + value.
    CSpinMenuCtrl(const LayoutItem& item, TextFormat format, int menuIdBase);

    virtual std::string GetMenuText(int value) const = 0;

private:
    void OnCommand(int id) override { SetValue(id - m_menuIdBase); }

    int m_menuIdBase;
};

// Shows the panel's current part, and reports another to its OnPartChanged.
class CPartSelector : public CSpinMenuCtrl {
public:
    explicit CPartSelector(const LayoutItem& item);

private:
    int GetValue() const override;
    void SetValue(int value) override;
    void UpdateText() override;
    std::string GetMenuText(int value) const override;
};

// Shows and sets the panel's current rhythm key.
class CKeySelector : public CSpinMenuCtrl {
public:
    explicit CKeySelector(const LayoutItem& item);

private:
    int GetValue() const override;
    void SetValue(int value) override;
    void UpdateText() override;
    std::string GetMenuText(int value) const override;
    ParamId NameIdOf(int key) const;
};

}  // namespace tessavilan
