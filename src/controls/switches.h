#pragma once

#include "controls/buttons.h"
#include "engine/midi_receiver.h"

// The buttons that show a value. The editor's thread, unless a class says otherwise.

namespace tessavilan {

// Switches its parameter between 0 and 1 when it is released under the mouse. Each value has two frames,
// released and pressed.
class CToggleSwitch : public CSkinButton {
public:
    using CSkinButton::CSkinButton;

    void Update() override { ShowSwitch(GetParam() > 0); }

protected:
    bool IsShownOn() const { return GetFrame() >= kFramesPerValue; }
    void ShowSwitch(bool on) { ShowFrame((on ? kFramesPerValue : 0) + (IsPressed() ? kPressedFrame : 0)); }
    // It keeps its pressed look until the change comes back.
    void OnClick() override { SetParam(IsShownOn() ? 0 : 1); }

private:
    static constexpr int kFramesPerValue = 2;

    void OnPress() override { ShowSwitch(IsShownOn()); }
    void OnRelease(bool inside) override;
};

// While it is on, a note played on the panel's rhythm part becomes the panel's current key. It has no
// parameter, and is off whenever its window opens. OnRhythmNotePlayed: any thread.
class CKeyFollowButton : public CToggleSwitch, public CMidiReceiver {
public:
    using CToggleSwitch::CToggleSwitch;
    ~CKeyFollowButton() override { Destroy(); }

    void SetState(int /*value*/) override {}
    void Update() override {}
    void OnRhythmNotePlayed(int part, int note, int velocity) override;

private:
    void OnClick() override { SetFollowing(!IsShownOn()); }
    void OnDestroy() override { SetFollowing(false); }
    void OnMessage(const Message& message) override;
    void SetFollowing(bool on);
};

// Has a frame for each value, and sets the next value as soon as it is pressed. With two it is a check box.
class CCyclingButton : public CSkinButton {
public:
    using CSkinButton::CSkinButton;

    void Update() override { ShowFrame(GetParam()); }

private:
    void OnPress() override { SetParam((GetFrame() + 1) % FrameCount()); }
    void OnRelease(bool /*inside*/) override {}
};

// Alternates between the values 1 and 2. While its parameter is 0 there is nothing to switch.
class CTwoStateButton : public CCyclingButton {
public:
    using CCyclingButton::CCyclingButton;

private:
    void OnPress() override;
};

}  // namespace tessavilan
