#pragma once

#include "controls/buttons.h"
#include "controls/patch_menu_base.h"

// The buttons that open a menu. The editor's thread.

namespace tessavilan {

// Opens its menu where it is pressed, and looks pressed until the menu has closed.
class CPopupButton : public CSkinButton {
public:
    using CSkinButton::CSkinButton;

    void SetState(int /*value*/) override {}
    void Update() override {}
    void OnLButtonDown(const MouseEvent& event) override;

protected:
    // Has to end in OnMenuClosed, as TrackMenu and MenuHandler do.
    virtual void ShowMenu(Point point) = 0;
    void OnMenuClosed() override { ShowFrame(kReleasedFrame); }
};

// The items of the menu that loads a control change map.
enum MapMenuCommand : int {
    kMenuMinimumMap = 32797,
    kMenuNormalMap = 32798,
    kMenuLogicMap = 32833,
    kMenuMapFile = 32834,
};

// Offers the control change maps, and leaves the choice to its panel's OnMenuCommand.
class CMenuButton : public CPopupButton {
public:
    using CPopupButton::CPopupButton;

private:
    void ShowMenu(Point point) override;
    void OnCommand(int id) override;
};

// Stores the tone of the panel's part in a user program, which the part then plays.
class CStoreButton : public CPopupButton {
public:
    using CPopupButton::CPopupButton;

private:
    void ShowMenu(Point point) override;
    void OnCommand(int id) override;
    std::string OverwriteQuestion(ToneAddress target) const;

    int m_part = 0;  // whose menu was shown
};

}  // namespace tessavilan
