/*
 * Tests the plug-in's editor as a host meets it: a window on a test display is given to the
 * editor, which is driven by idle calls, key calls and real mouse clicks. Requests go through the
 * plug-in's dispatcher, whose result of 1 means that an opening or a key was accepted. The editor
 * needs idle calls to make progress, so the tests give them before they look for results.
 */
#include <gmock/gmock.h>

#include <thread>

#include "platform/window/window_system.h"
#include "plugin_fixture.h"
#include "support/test_display.h"

namespace tessavilan {
namespace {

using testing::ElementsAre;

// A window of the host's, on a display of the test's own.
class EditorShellTest : public PluginTest {
protected:
    static std::unique_ptr<CWindowBackend> MakeHostWindow() {
        return OpenTopLevelWindow({"Host", {705, 586}});
    }

    static bool Open(CHostedPlugin& plugin, CWindowBackend& window) {
        return plugin.Dispatch(EffectOpcode::EditorOpen, 0, 0, window.NativeHandle()) == 1;
    }

    // Leaves the first part's name erased. A key is refused until the dialog is open.
    void OpenNameDialog(CHostedPlugin& plugin) {
        // The window is found by its title, so this must match the one given in MakeHostWindow.
        m_display.Xdotool("search --name Host mousemove --window %1 130 18 click --repeat 2 --delay 1 1");
        // A minute at least: a busy server and a sanitized plug-in may take long over the clicks.
        for (int tries = 0; !SendKey(plugin, 0, VstKey::Backspace); ++tries) {
            // Each refused key is followed by an idle call, in which the editor can handle the
            // clicks, and a 10 ms pause. 6000 tries thus last at least 60 seconds.
            ASSERT_LT(tries, 6000);
            plugin.Dispatch(EffectOpcode::EditorIdle);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    static bool SendKey(CHostedPlugin& plugin, char character, VstKey key = {}, int modifiers = 0) {
        // The character travels as the index, the virtual key as the value and the modifiers as
        // the float option.
        return plugin.Dispatch(EffectOpcode::EditorKeyDown, character, static_cast<intptr_t>(key), nullptr,
                               static_cast<float>(modifiers)) == 1;
    }

    CTestDisplay m_display;
};

TEST_F(EditorShellTest, GivesItsSizeWhileClosedAndDoesNotOpenWithoutAWindow) {
    const auto plugin = Load();
    ERect* rect = nullptr;
    ASSERT_EQ(plugin->Dispatch(EffectOpcode::EditorGetRect, 0, 0, &rect), 1);
    // The extra parentheses keep the macro from splitting the array at its commas.
    EXPECT_THAT((std::array{rect->top, rect->left, rect->bottom, rect->right}), ElementsAre(0, 0, 586, 705));
    EXPECT_EQ(plugin->Dispatch(EffectOpcode::EditorOpen), 0);
}

TEST_F(EditorShellTest, TakesKeysFromAnotherThreadOnlyWhileADialogIsOpen) {
    const auto window = MakeHostWindow();
    const auto plugin = LoadLinked();
    ASSERT_TRUE(Open(*plugin, *window));
    EXPECT_FALSE(SendKey(*plugin, 'x'));
    OpenNameDialog(*plugin);
    // The name was erased when the dialog opened, so these keys spell all of it: shift and a give
    // A, then a space and b. Return closes the dialog, after which keys are refused again.
    std::thread([&] {
        SendKey(*plugin, 'a', {}, kVstShift);
        SendKey(*plugin, 0, VstKey::Space);
        SendKey(*plugin, 'b');
        SendKey(*plugin, 0, VstKey::Return);
    }).join();
    plugin->Dispatch(EffectOpcode::EditorIdle);
    EXPECT_EQ(AccessOf(*plugin).GetPartToneName(0), "A b");
    EXPECT_FALSE(SendKey(*plugin, 'x'));
}

TEST_F(EditorShellTest, AnInstanceMayBeClosedWithADialogOpenAndTheHostsWindowGone) {
    auto window = MakeHostWindow();
    auto plugin = Load();
    ASSERT_TRUE(Open(*plugin, *window));
    OpenNameDialog(*plugin);
    // The host's window goes first, with the dialog still open, and the instance is then deleted
    // without an EditorClose. The option file must be complete by the time that deletion returns.
    window.reset();
    plugin->Dispatch(EffectOpcode::EditorIdle);
    plugin.reset();
    EXPECT_EQ(m_environment.Read(CTestSoundSet::kUserOptionFile).size(), 7685u);
}

TEST_F(EditorShellTest, TwoEditorsOpenAndClose200TimesWhileTheirAudioRuns) {
    const std::array windows{MakeHostWindow(), MakeHostWindow()};
    const std::array plugins{Load(), Load()};

    // Notes, a mapped controller and programs, all of which the editor hears of.
    const auto play = [](const std::stop_token& stop, CHostedPlugin* plugin) {
        for (uint8_t n = 0; !stop.stop_requested(); n = (n + 1) % 128) {
            for (const MidiMessage message : {MidiMessage{0x90, n, 100}, {0xB0, 7, n}, {0xC1, n}}) {
                plugin->QueueMidi(message);
            }
            plugin->Process(128);
            plugin->QueueMidi({0x80, n, 0});
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    };
    const auto operate = [](CHostedPlugin* plugin, CWindowBackend* window) {
        for (int round = 0; round < 200; ++round) {
            ASSERT_TRUE(Open(*plugin, *window));
            // Every third editor is closed before it has ever painted.
            for (int idle = 0; idle < round % 3; ++idle) {
                plugin->Dispatch(EffectOpcode::EditorIdle);
            }
            plugin->Dispatch(EffectOpcode::EditorClose);
        }
    };
    // The order of declaration matters. Destruction runs backwards: otherEditor is joined first,
    // and only then are the audio threads asked to stop and joined, so audio runs through all
    // rounds of both editors. Plug-ins and windows, declared earlier, outlive every thread.
    const std::jthread audio[] = {std::jthread(play, plugins[0].get()), std::jthread(play, plugins[1].get())};
    const std::jthread otherEditor(operate, plugins[1].get(), windows[1].get());
    operate(plugins[0].get(), windows[0].get());
}

}  // namespace
}  // namespace tessavilan
