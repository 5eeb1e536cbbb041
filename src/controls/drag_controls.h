#pragma once

#include "controls/image_strip.h"
#include "controls/skin_wnd.h"

// Knobs and sliders. The editor's thread.

namespace tessavilan {

// A control that is dragged by its handle for as long as it holds the capture. The wheel moves it a step at a
// time, and a double click on the handle sets the parameter's default.
class CDragCtrl : public CRangedWnd {
public:
    using CRangedWnd::CRangedWnd;

    void OnWheel(const MouseEvent& event, int delta) override;
    void OnLButtonDown(const MouseEvent& event) override;
    void OnLButtonUp(const MouseEvent& /*event*/) override { ReleaseCapture(); }
    void OnLButtonDblClk(const MouseEvent& event) override;
    void OnMouseMove(const MouseEvent& event) override;

protected:
    virtual Rect GetHandleRect() const = 0;
    virtual bool IsVertical() const = 0;
    virtual void BeginDrag(Point point) = 0;
    virtual void Drag(const MouseEvent& event) = 0;

private:
    CursorShape CursorAt(Point point) const override;
};

// A knob, turned by dragging up and down.
class CDragValueCtrl : public CDragCtrl {
public:
    explicit CDragValueCtrl(const LayoutItem& item) : CDragCtrl(item), m_frames(KnobDescOf(item.type)) {}

    int ValueToFrame(int value) const;

private:
    void Draw(CCanvas& canvas) override;
    Rect GetHandleRect() const override { return ClientRect(); }
    bool IsVertical() const override { return true; }
    void BeginDrag(Point point) override;
    void Drag(const MouseEvent& event) override;

    CImageStrip m_frames;
    int m_startY = 0;
    int m_startValue = 0;
};

// A thumb on a track. With Shift, each movement of the mouse is one step, however far it goes.
class CThumbSlider : public CDragCtrl {
public:
    explicit CThumbSlider(const LayoutItem& item);

    Rect GetHandleRect() const override;

private:
    void Draw(CCanvas& canvas) override;
    bool IsVertical() const override { return m_desc.vertical; }
    void BeginDrag(Point point) override;
    void Drag(const MouseEvent& event) override;
    // How far a position of the thumb's top left corner is along the travel, in pixels from its start.
    int TravelTo(Point thumb) const;

    const SliderDesc& m_desc;
    CImageStrip m_track;
    CImageStrip m_thumb;
    Point m_grabOffset;  // from the thumb's top left corner to the mouse
    int m_lastTravel = 0;
};

}  // namespace tessavilan
