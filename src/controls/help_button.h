#pragma once

#include "controls/buttons.h"

namespace tessavilan {

// Opens the document that the registry names as the help, or says why it could not, as soon as the viewer
// has answered. The editor's thread.
class CHelpButton : public CSkinButton {
public:
    using CSkinButton::CSkinButton;

    void SetState(int /*value*/) override {}

private:
    void OnClick() override;
};

}  // namespace tessavilan
