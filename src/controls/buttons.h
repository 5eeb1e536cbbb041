#pragma once

#include "controls/image_strip.h"
#include "controls/skin_wnd.h"

// The push button, from which every other button derives, and the button that closes a panel.
// The editor's thread.

namespace tessavilan {

// Sets its parameter, usually a command, to 1 when it is released under the mouse.
class CSkinButton : public CSkinWnd {
public:
    static constexpr int kReleasedFrame = 0;
    static constexpr int kPressedFrame = 1;

    explicit CSkinButton(const LayoutItem& item) : CSkinWnd(item), m_frames(ButtonDescOf(item)) {}

    int GetFrame() const { return m_frame; }
    // Shows that frame.
    void SetState(int value) override { ShowFrame(value); }
    void Update() override { ShowFrame(kReleasedFrame); }

    void OnLButtonDown(const MouseEvent& event) override;
    void OnLButtonUp(const MouseEvent& event) override;
    void OnLButtonDblClk(const MouseEvent& event) override { OnLButtonDown(event); }

protected:
    // Every press is followed by one release, which counts as outside when the capture was lost.
    // OnRelease and OnClick may delete the button.
    virtual void OnPress() { ShowFrame(kPressedFrame); }
    virtual void OnRelease(bool inside);
    virtual void OnClick() { SetParam(1); }

    bool IsPressed() const { return m_pressed; }
    int FrameCount() const { return m_frames.FrameCount(); }
    void ShowFrame(int frame);

private:
    void Draw(CCanvas& canvas) override { m_frames.DrawFrameTransparent(canvas, m_frame); }
    void OnCaptureLost() override { EndPress(false); }
    void EndPress(bool inside);

    CImageStrip m_frames;
    int m_frame = kReleasedFrame;
    bool m_pressed = false;
};

class CCloseButton : public CSkinButton {
public:
    using CSkinButton::CSkinButton;

    void SetState(int /*value*/) override {}

private:
    void OnClick() override;
};

}  // namespace tessavilan
