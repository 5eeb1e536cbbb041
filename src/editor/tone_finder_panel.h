#pragma once

#include <cstdint>
#include <vector>

#include "controls/panel_base.h"

namespace tessavilan {

// Lets the user try one tone after another on a part, and keep the last or go back. Going back restores a
// snapshot of the whole part, so that unsaved edits survive the browsing. Threads: as CPanelBase.
class CToneFinderPanel final : public CPanelBase {
public:
    CToneFinderPanel();

    bool Open(CWnd& parent, CSynthAccess& access, int part);

    // Restores the part and closes.
    void Cancel();
    // Makes the part as it is now the state to go back to.
    void Apply();

    void Close() override { Cancel(); }
    void UpdateAll() override;
    void OnEditorCommand(ParamId code, int value) override;
    void OnPartChanged(int part) override;

private:
    bool Follows(ParamId code) const override;
    void OnValueChanged(ParamId code) override;
    void OnToneSelected(int part, ToneAddress tone) override { SelectPartTone(Access(), part, tone); }
    void OnControlsCreated() override { BeginBrowsing(); }
    void OnDestroy() override;

    // Takes the current part's snapshot, and turns to the bank of its tone.
    void BeginBrowsing();

    std::vector<uint8_t> m_snapshot;
    int m_bankShown = 0;
    int m_groupShown = 0;
};

}  // namespace tessavilan
