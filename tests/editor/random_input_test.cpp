/*
 * Throws random clicks, keys, drags and wheel turns at the editor while a second thread plays
 * random MIDI, then checks that the controls are not left showing outdated texts or values. Each
 * round starts the audio thread, reopens the editor with windows on it, takes forty random steps,
 * and stops and joins the thread. The check must come after the join, since MIDI could otherwise
 * change a value between its two readings.
 */
#include <atomic>
#include <random>
#include <thread>

#include "editor/editor_test.h"
#include "platform/window/file_browser.h"

namespace tessavilan {
namespace {

// Walks the tree from the top, so a window comes before its children, and appends to what found
// already holds. The pointers last only until the tree changes.
template <typename Class>
void Collect(CWnd& window, std::vector<Class*>& found) {
    if (auto* match = dynamic_cast<Class*>(&window)) {
        found.push_back(match);
    }
    for (CWnd* child : window.Children()) {
        Collect(*child, found);
    }
}

class RandomInputTest : public CEditorTest {
protected:
    // Gives 0 to count - 1, so count must not be 0. The generator keeps its default seed, so its
    // numbers repeat from run to run.
    int Roll(int count) { return static_cast<int>(m_random() % count); }

    // On some window of the frontmost menu or dialog, or else of some panel.
    Point PickPoint() {
        std::vector<CPanelBase*> panels;
        Collect(m_user.Root(), panels);
        std::vector<CWnd*> windows;
        if (m_user.OpenDialog() != nullptr) {
            Collect(*m_user.OpenDialog(), windows);
        } else {
            Collect(m_user.OpenMenu() != nullptr ? m_user.Root().PopupLayer() : *panels[Roll(panels.size())],
                    windows);
        }
        const CWnd& window = *windows[Roll(windows.size())];
        // The + 1 lets the point fall one pixel past the right or bottom edge, and spares Roll a
        // count of 0 when a window is empty.
        return window.ToRoot({Roll(window.Bounds().Width() + 1), Roll(window.Bounds().Height() + 1)});
    }

    void Act() {
        // It must not roam the disk.
        if (dynamic_cast<CFileBrowser*>(m_user.OpenDialog()) != nullptr) {
            m_user.PressKey(Key::Escape);
        }
        const Point point = PickPoint();
        // Six of the sixteen outcomes are special; the other ten are plain clicks.
        switch (Roll(16)) {
            case 0: m_user.DoubleClick(point); break;
            case 1: m_user.RightClick(point); break;
            case 2: m_user.Drag(point, point + Point{Roll(61) - 30, Roll(61) - 30}); break;
            case 3: m_user.Wheel(point, Roll(2) == 0 ? kWheelNotch : -kWheelNotch); break;
            case 4: m_user.PressKey(Roll(2) == 0 ? Key::Enter : Key::Escape); break;
            case 5: m_user.Advance(m_user.Root().DoubleClickTime()); break;
            default: m_user.Click(point);
        }
    }

    // Notes, controllers, and programs of the tone and rhythm banks.
    void PlayAtRandom(int seed) {
        // Has its own generator because m_random is used by the test's thread. Seeds start at 1,
        // as this engine turns a seed of 0 into 1 and two rounds would then play alike.
        std::minstd_rand random(seed);
        const auto roll = [&](int count) { return static_cast<int>(random() % count); };
        while (m_playing) {
            const int channel = roll(2) == 0 ? 0 : roll(16);
            // Velocity is 0 or 100, and 0 counts as a note off. Controllers stop at 95, which
            // keeps out the channel mode messages from 120 up.
            m_synth.NoteOn(channel, roll(128), roll(2) * 100);
            m_synth.Control(channel, roll(96), roll(128));
            if (roll(16) == 0) {
                m_synth.Control(channel, 0, roll(2));
                m_synth.Control(channel, 32, roll(7));
                m_synth.Send(kMidiProgramChange | channel, roll(3));
            }
            m_synth.RunBlocks();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    void ExpectNothingStale() {
        m_user.Pump();
        std::vector<CSkinWnd*> controls;
        Collect(m_user.Root(), controls);
        for (CSkinWnd* control : controls) {
            const auto shown = [control] {
                const auto* ranged = dynamic_cast<CRangedWnd*>(control);
                return std::pair(control->Text(), ranged != nullptr ? ranged->GetShownValue() : 0);
            };
            // That one waits for its tick.
            if (control->GetType() != NumberLabel) {
                // If a forced update changes the text or value, the control had missed a change
                // and was stale.
                const auto before = shown();
                control->Update();
                EXPECT_EQ(before, shown()) << std::hex << control->GetResolvedCode();
            }
        }
    }

    std::mt19937 m_random;
    std::atomic<bool> m_playing = false;
};

TEST_F(RandomInputTest, EveryControlEndsUpShowingTheTruthWhateverTheUserAndMidiDo) {
    constexpr EditorCommand kOpeners[] = {OpenPartEditor,     OpenToneFinder, OpenStyle,
                                          OpenReverb,         OpenChorus,     OpenSystemSetting,
                                          OpenOutputSelector, OpenScaleTune};
    for (int round = 0; round < std::ssize(kOpeners); ++round) {
        // Set before the thread starts, or its loop could end at once.
        m_playing = true;
        std::thread audio([this, round] { PlayAtRandom(round + 1); });
        m_user.CloseEditor();
        m_user.OpenEditor();
        // The first window is drawn by lot and the second is the round's own, so each opener gets
        // its turn.
        Access().DoCommand(0, 0, kOpeners[Roll(std::size(kOpeners))], 1);
        Access().DoCommand(0, 0, kOpeners[round], 1);
        m_user.Pump();
        for (int step = 0; step < 40; ++step) {
            Act();
        }
        m_playing = false;
        audio.join();
        ExpectNothingStale();
    }
}

}  // namespace
}  // namespace tessavilan
