#pragma once

#include <string>

#include "controls/panel_base.h"

namespace tessavilan {

// Says what the instrument is, and under which names it was installed. Threads: as CPanelBase.
class CAboutPanel final : public CPanelBase {
public:
    CAboutPanel();

    Color GetTextColor() const override { return MakeColor(242, 242, 242); }

private:
    bool Follows(ParamId /*code*/) const override { return false; }
    void OnControlsCreated() override;
    void DrawBackground(CCanvas& canvas) override;

    // Read when it opens, because the meters behind it have it painted many times a second.
    std::string m_seriesName;
    std::string m_productName;
};

}  // namespace tessavilan
