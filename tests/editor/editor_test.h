#pragma once

#include <gmock/gmock.h>

#include "controls/patch_menu_base.h"
#include "editor/editor_user.h"
#include "support/test_synth.h"

namespace tessavilan {

using enum ControlType;
using enum EditorCommand;
using enum WindowId;

// In the power-on ensemble: a flute, P-4 004.
inline constexpr ToneAddress kFirstPartTone{0, 4, 3};

constexpr int BlocksIn(double seconds) {
    return static_cast<int>(seconds * 44100 / 128);
}

// An instance of the instrument with its editor open.
class CEditorTest : public ::testing::Test {
protected:
    CSynthAccess& Access() { return m_synth.Access(); }
    int Get(ParamId id) { return Access().GetParam(id); }
    // As the host would.
    void Set(ParamId id, int value) { EXPECT_TRUE(Access().SetParam(id, value, kSetNoEcho)); }
    ToneAddress ToneOf(int part) { return GetPartTone(Access(), part); }

    int Shown(WindowId window, ControlType type, std::optional<ParamId> code = std::nullopt) {
        return m_user.ControlAs<CRangedWnd>(window, type, code).GetShownValue();
    }
    std::string Text(WindowId window, ControlType type, std::optional<ParamId> code = std::nullopt) {
        return m_user.Control(window, type, code).Text();
    }
    // Types a value into the box of a knob.
    void EnterValue(WindowId window, ParamId code, int value) {
        m_user.DoubleClick(CWindowDriver::CenterOf(m_user.Control(window, Spin, code)));
        m_user.EnterText(std::to_string(value));
    }

    CTestSynth m_synth;
    CEditorUser m_user{m_synth.Access()};
};

}  // namespace tessavilan
