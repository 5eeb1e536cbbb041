#pragma once

#include "controls/panel_base.h"

namespace tessavilan {

// Assigns each part to one of the four output pairs. Threads: as CPanelBase.
class COutputSelectorPanel final : public CPanelBase {
public:
    COutputSelectorPanel();

private:
    bool Follows(ParamId code) const override;
};

}  // namespace tessavilan
