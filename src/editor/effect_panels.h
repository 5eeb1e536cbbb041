#pragma once

#include "controls/paged_panel.h"

namespace tessavilan {

// The three places where the effects are edited. Threads: as CPanelBase.

// The effect area of the main window, with a page for each effect.
class CEffectTabPanel final : public CPagedPanel {
public:
    enum Page { kChorusPage, kReverbPage };

    CEffectTabPanel();

private:
    bool Follows(ParamId code) const override;
    void OnValueChanged(ParamId code) override;
};

class CReverbPanel final : public CPanelBase {
public:
    CReverbPanel();

private:
    bool Follows(ParamId code) const override;
    void OnValueChanged(ParamId code) override;
};

// Has one layout for the chorus and one for the delay, and changes with the unit's type.
class CChorusDelayPanel final : public CPanelBase {
public:
    CChorusDelayPanel();

    bool Open(CWnd& parent, CSynthAccess& access);

private:
    bool Follows(ParamId code) const override;
    void OnValueChanged(ParamId code) override;

    void Relayout(CSynthAccess& access);
};

}  // namespace tessavilan
