#pragma once

#include "controls/image_strip.h"
#include "controls/skin_wnd.h"

// Lamps and level meters. Those that follow the sound get their values through SetState, from the main
// window's tick, and repaint only when they look different. The editor's thread.

namespace tessavilan {

// Lit while its value is at least the item's maximum.
class CThresholdLamp : public CSkinWnd {
public:
    explicit CThresholdLamp(const LayoutItem& item);

    bool IsLit() const { return m_lit; }
    void SetState(int value) override { Light(Reaches(value)); }
    void Update() override { SetState(GetParam()); }

protected:
    bool Reaches(int value) const { return value >= m_threshold; }
    void Light(bool lit);

private:
    void Draw(CCanvas& canvas) override { m_frames.DrawFrameTransparent(canvas, m_lit ? 1 : 0); }

    CImageStrip m_frames;
    int m_threshold;
    bool m_lit = false;
};

// Stays lit for a while after the value has fallen: by default long enough for an overload to be noticed.
class CHoldLamp : public CThresholdLamp {
public:
    explicit CHoldLamp(const LayoutItem& item, uint32_t holdMs = 5000)
        : CThresholdLamp(item), m_holdMs(holdMs) {}

    void SetState(int value) override;
    // Reading a meter would take its peak away from the tick.
    void Update() override {}

private:
    uint32_t m_holdMs;
    uint32_t m_reachedAtMs = 0;
};

// Holds just long enough for a single MIDI message to be seen.
class CFlashLamp : public CHoldLamp {
public:
    explicit CFlashLamp(const LayoutItem& item) : CHoldLamp(item, 100) {}
};

// A bar that rises with its level at once and falls slowly.
class CLevelMeter : public CRangedWnd {
public:
    explicit CLevelMeter(const LayoutItem& item);

    // A negative level empties it at once.
    void SetState(int value) override;
    void Update() override {}
    Rect GetLitRect() const;

private:
    void Draw(CCanvas& canvas) override;

    const MeterDesc& m_desc;
    CImageStrip m_frames;
    uint32_t m_lastMs = 0;
};

}  // namespace tessavilan
