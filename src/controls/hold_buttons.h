#pragma once

#include "controls/buttons.h"

// The buttons that make a sound while they are held. Each stops it however the press ends: by the release,
// the loss of the mouse, a change of part or the closing of the window. The editor's thread.

namespace tessavilan {

// Reports 1 and then 0 to its panel's OnEditorCommand.
class CHoldButton : public CSkinButton {
public:
    using CSkinButton::CSkinButton;

    void Update() override {}

protected:
    virtual void SendValue(bool held);

private:
    void OnPress() override;
    void OnRelease(bool inside) override;
};

// Plays the panel's current key, or previews its part's phrase, whichever its command says.
class CAuditionButton : public CHoldButton {
public:
    using CHoldButton::CHoldButton;

    void OnRButtonDown(const MouseEvent& /*event*/) override {}

protected:
    // The command that a press would send now.
    virtual ParamId GetPlayCode() const;

private:
    void SendValue(bool held) override;

    ParamId m_playing = kNoParam;  // the panel's key may have moved on by the release
};

// A key of the scale tune window: plays the note in its code on the panel's part. Where two overlap, the one
// that comes later in the layout is hit.
class CNoteButton : public CAuditionButton {
public:
    using CAuditionButton::CAuditionButton;

private:
    ParamId GetPlayCode() const override;
};

}  // namespace tessavilan
