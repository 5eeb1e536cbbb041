#pragma once

#include <array>
#include <optional>

#include "controls/bitmap_cache.h"
#include "platform/window/wnd.h"

// The on-screen keyboard. The editor's thread.

namespace tessavilan {

// The 88 keys of a piano, lit and enabled as it is told. Notes that it has no key for are ignored.
class CMboKeyBd : public CWnd {
public:
    static constexpr int kLowestNote = 21;
    static constexpr int kHighestNote = 108;

    static constexpr bool HasKey(int note) { return note >= kLowestNote && note <= kHighestNote; }

    CMboKeyBd();

    // No key is lit in a new window.
    bool Create(Point position, CWnd& parent);

    bool IsKeyLit(int note) const { return HasKey(note) && m_keys[note - kLowestNote].lit; }
    void SetKeyState(int note, bool on);
    void AllKeysOff();

    // The keys outside the range are greyed, but can still be played.
    bool IsKeyEnabled(int note) const { return HasKey(note) && m_keys[note - kLowestNote].enabled; }
    void EnableKeys(int low, int high);

    // The note under a point of the window.
    std::optional<int> HitTest(Point point) const;

private:
    struct KeyRecord {
        int note = 0;
        Rect rect;  // a white key's takes in what black keys cover, and the next one's first column
        bool lit = false;
        bool enabled = true;
    };

    void OnPaint(CCanvas& canvas) override;
    void DrawKey(CCanvas& canvas, const KeyRecord& key);

    CCachedBitmap m_skin;
    std::array<KeyRecord, kHighestNote - kLowestNote + 1> m_keys;
};

class CKeyBdListener {
public:
    virtual ~CKeyBdListener() = default;

    virtual void OnKey(bool on, int note) = 0;
};

// Reports the keys that the mouse presses and slides over, one at a time. Every press gets its release, also
// when the mouse is lost or the window closes. It lights nothing by itself.
class CMboKeyBdUi : public CMboKeyBd {
public:
    explicit CMboKeyBdUi(CKeyBdListener& listener) : m_listener(listener) {}

    void OnLButtonDown(const MouseEvent& event) override;
    void OnLButtonDblClk(const MouseEvent& event) override { OnLButtonDown(event); }
    void OnLButtonUp(const MouseEvent& event) override;
    void OnMouseMove(const MouseEvent& event) override;

private:
    void OnCaptureLost() override { Hold(std::nullopt); }
    void Hold(std::optional<int> note);

    CKeyBdListener& m_listener;
    std::optional<int> m_heldNote;
};

}  // namespace tessavilan
