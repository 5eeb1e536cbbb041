#pragma once

#include "controls/layout.h"
#include "platform/window/menu.h"
#include "platform/window/wnd.h"

namespace tessavilan {

class CPanelBase;
class CSynthAccess;

// The root of all skinned controls: one layout item, brought to life on a panel.
//
// A control never changes the value that it shows. It sets the parameter through the facade, the change comes
// back to its panel as a notification, and the panel has it Update. What a control leaves unpainted shows the
// panel's background. The editor's thread.
class CSkinWnd : public CWnd {
public:
    explicit CSkinWnd(const LayoutItem& item) : m_item(item) {}

    // Creates its window, with the code as the id.
    bool Create(CPanelBase& panel);
    // Only after Create.
    CPanelBase& GetPanel() const { return *m_panel; }

    ControlType GetType() const { return m_item.type; }
    // The code as the layout has it, and with the panel's current part and key filled in.
    ParamId GetCode() const { return m_item.code; }
    ParamId GetResolvedCode() const;

    // Shows a value that the panel has, rather than the facade: a level, a count, a tab.
    virtual void SetState(int /*value*/) {}
    // Reads again what it shows.
    virtual void Update() {}
    virtual void OnWheel(const MouseEvent& /*event*/, int /*delta*/) {}

    // Offers to bind a MIDI controller to the parameter, if it can have one.
    void OnRButtonDown(const MouseEvent& event) override;

protected:
    virtual void Draw(CCanvas& canvas) = 0;

    CSynthAccess& Access() const;
    // The facade's operations of the same names, on the resolved code.
    int GetParam() const;
    void SetParam(int value) const;
    std::string GetParamText() const;
    // Shows the parameter's text; while it has none, the last one stays.
    void ShowParamText();

    // Shows a menu at a point of the root. When it closes come OnMenuClosed and, for a choice, OnCommand.
    void TrackMenu(const CMenu& menu, Point point) { menu.Track(*this, point, MenuHandler()); }
    CMenu::Done MenuHandler();
    virtual void OnMenuClosed() {}
    // Unless the control has menus of its own, the id is that of an automation slot to give the parameter.
    virtual void OnCommand(int id);

    bool OnCreate() override;

private:
    void OnPaint(CCanvas& canvas) final { Draw(canvas); }

    LayoutItem m_item;
    CPanelBase* m_panel = nullptr;
};

// A control that shows a number within its item's range. The editor's thread.
class CRangedWnd : public CSkinWnd {
public:
    explicit CRangedWnd(const LayoutItem& item);

    int GetShownValue() const { return m_value; }
    void Update() override { ShowValue(GetValue()); }

protected:
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Clamp(int value) const { return std::clamp(value, m_min, m_max); }

    // The parameter, kept within the range both ways.
    virtual int GetValue() const { return Clamp(GetParam()); }
    virtual void SetValue(int value) { SetParam(Clamp(value)); }
    void StepValue(int step) { SetValue(GetValue() + step); }
    void ShowValue(int value);
    // Lets the user type the value.
    void AskValue();

private:
    int m_min;
    int m_max;
    int m_value;
};

}  // namespace tessavilan
