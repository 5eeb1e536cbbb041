#pragma once

#include "controls/menu_buttons.h"
#include "controls/value_display.h"

// The controls of the reverb's and the chorus's preset lists; a control's code says which list is its own.
// The editor's thread.

namespace tessavilan {

// Shows the current preset, and recalls another from its menu.
class CEffectPresetSelector : public CValueDisplay {
public:
    using CValueDisplay::CValueDisplay;

private:
    void TrackPopup(Point point) override;
    void OnCommand(int id) override;
};

// Stores the effect's settings in a user row, under a name that it asks for.
class CEffectStoreButton : public CPopupButton {
public:
    using CPopupButton::CPopupButton;

private:
    void ShowMenu(Point point) override;
    void OnCommand(int id) override;
};

}  // namespace tessavilan
