#pragma once

#include <gmock/gmock.h>

#include <set>
#include <utility>
#include <vector>

#include "controls/descriptors.h"
#include "controls/panel_base.h"
#include "params/synth_access.h"
#include "support/test_synth.h"
#include "support/window_driver.h"

namespace tessavilan {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

inline constexpr int kRhythmPart = 9;

// A panel that switches part and key as the part editor does, and writes down what its controls report.
class CRecordingPanel : public CPanelBase {
public:
    using CPanelBase::CPanelBase;
    ~CRecordingPanel() override { Destroy(); }

    void OnEditorCommand(ParamId code, int value) override { commands.emplace_back(code, value); }
    void OnMenuCommand(int id) override { menuCommands.push_back(id); }
    void OnToneSelected(int part, ToneAddress tone) override { tones.emplace_back(part, tone); }
    void OnKeyChanged() override { UpdateAll(); }
    void OnPartChanged(int part) override {
        SetPart(part);
        UpdateAll();
    }

    std::vector<std::pair<ParamId, int>> commands;
    std::vector<int> menuCommands;
    std::vector<std::pair<int, ToneAddress>> tones;
};

// A real synthesizer, a panel over it, and a user at the mouse.
class CControlTest : public ::testing::Test {
protected:
    CControlTest();
    ~CControlTest() override;

    CSynthAccess& Access() { return m_synth.Access(); }
    int Get(ParamId id) { return Access().GetParam(id); }
    // As the host or another window would.
    void Set(ParamId id, int value);
    void SendMidi(int status, int first, int second);
    // The keys of tones that are down, and the last key of a rhythm set that was played, as {part, note}.
    const std::set<std::pair<int, int>>& HeldKeys() const { return m_keys.held; }
    std::pair<int, int> LastStruckKey() const { return m_keys.lastStruck; }

    // Opens the panel anew, with these items.
    void Show(std::vector<LayoutItem> items, int part = CCtrlList::kNone, int key = CCtrlList::kNone);
    CSkinWnd& Control(size_t index = 0) { return *m_panel.Controls().at(index); }
    template <typename Class>
    Class& As(size_t index = 0) {
        return dynamic_cast<Class&>(Control(index));
    }

    // In the root's coordinates.
    Point At(Point withinControl, size_t index = 0) { return Control(index).ToRoot(withinControl); }
    Point Centre(size_t index = 0) { return CWindowDriver::CenterOf(Control(index)); }
    static constexpr Point kElsewhere{600, 500};

    // Whether the window shows this frame of a strip over the panel's background.
    bool ShowsFrame(const CWnd& window, const ImageDesc& strip, int frame, Point at = {});
    // Replaces the text of the open dialog's edit box.
    void Retype(std::string_view text);
    std::string TextOf(int32_t id);

    CTestSynth m_synth;
    CWindowDriver m_user;
    std::vector<LayoutItem> m_items;
    PanelLayout m_layout{WindowId::Main, BitmapId::MainWindow, {}, 700, 570, {7, 5}};
    CRecordingPanel m_panel{m_layout};

private:
    struct KeyWatcher : CMidiReceiver {
        void OnKeyStateChanged(int part, bool on, int note, int reserved) override;
        void OnRhythmNotePlayed(int part, int note, int /*velocity*/) override { lastStruck = {part, note}; }

        std::set<std::pair<int, int>> held;
        std::pair<int, int> lastStruck;
    };

    KeyWatcher m_keys;
};

}  // namespace tessavilan
