#pragma once

#include "controls/panel_base.h"

namespace tessavilan {

// Tunes the twelve notes of the current part, one by one or to a temperament. Threads: as CPanelBase.
class CScaleTunePanel final : public CPanelBase {
public:
    CScaleTunePanel();

    // When it is open, it stays with the part that it has.
    bool Open(CWnd& parent, CSynthAccess& access, int part);

private:
    bool Follows(ParamId code) const override;
    void OnValueChanged(ParamId code) override;
    std::unique_ptr<CSkinWnd> MakeControl(const LayoutItem& item) override;
};

}  // namespace tessavilan
