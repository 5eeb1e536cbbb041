#pragma once

#include "controls/patch_menu_base.h"

namespace tessavilan {

// The menu of all tones, by family and instrument, and the menu of the user programs that a tone can be
// stored in. Threads: as CPatchMenuBase.
class CPatchMenu final : public CPatchMenuBase {
public:
    // Comes before anything else.
    void SetAccess(CSynthAccess& access) { m_access = &access; }

    // Reads the names anew, if the bank has been marked as changed.
    void Rebuild();

    void TrackPatchMenu(CWnd& owner, Point point, int part, CMenu::Done done) override;
    void TrackStoreMenu(CWnd& owner, Point point, int part, CMenu::Done done) override;

private:
    // Marks the part's tone, and the family and instrument that lead to it.
    void CheckCurrent(int part);

    CSynthAccess* m_access = nullptr;
    CMenu m_menu;
};

}  // namespace tessavilan
