#pragma once

#include <atomic>

#include "platform/window/menu.h"

namespace tessavilan {

class CSynthAccess;

// A program of the patch bank.
struct ToneAddress {
    int bankMsb;  // 0 preset, 1 user
    int bankLsb;  // the group: six of tones, then the rhythm sets
    int program;

    bool operator==(const ToneAddress&) const = default;
};

// What a part is playing, and the three settings in a row that make it play another. The editor's thread.
ToneAddress GetPartTone(CSynthAccess& access, int part);
void SelectPartTone(CSynthAccess& access, int part, ToneAddress tone);

// The id of a tone's item in the two menus below: 0xMLPP.
constexpr int MenuIdOfTone(ToneAddress tone) {
    return tone.bankMsb << 12 | tone.bankLsb << 8 | tone.program;
}

constexpr ToneAddress ToneOfMenuId(int id) {
    return {(id & 0xF000) != 0 ? 1 : 0, id >> 8 & 0x0F, id & 0xFF};
}

// Where a patch name or a store button gets its menu from. Each operation shows a menu as CMenu::Track does.
// MarkChanged: any thread. Everything else: the editor's thread.
class CPatchMenuBase {
public:
    virtual ~CPatchMenuBase() = default;

    // The tones that the part can play.
    virtual void TrackPatchMenu(CWnd& owner, Point point, int part, CMenu::Done done) = 0;
    // The user programs that its tone can be stored in.
    virtual void TrackStoreMenu(CWnd& owner, Point point, int part, CMenu::Done done) = 0;

    // The bank's contents have changed.
    void MarkChanged() { m_changed.store(true); }

protected:
    // Whether the menu has to be built anew; true at first.
    bool TakeChanged() { return m_changed.exchange(false); }

private:
    std::atomic<bool> m_changed = true;
};

}  // namespace tessavilan
