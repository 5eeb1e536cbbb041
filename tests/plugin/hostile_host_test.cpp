#include <dlfcn.h>

#include <cstdlib>
#include <numeric>
#include <optional>
#include <thread>

#include "hostile_host.h"
#include "platform/window/window_system.h"
#include "plugin_fixture.h"
#include "support/audio_measures.h"
#include "support/test_display.h"

namespace tessavilan {
namespace {

// Seeds 1..4, or 1..N with TESSAVILAN_HOSTILE_SEEDS=N.
std::vector<unsigned> Seeds() {
    std::vector<unsigned> seeds(static_cast<size_t>(LongTestSize("TESSAVILAN_HOSTILE_SEEDS", 4, 4, 1)));
    std::iota(seeds.begin(), seeds.end(), 1u);
    return seeds;
}

class HostileHostTest : public PluginTest {
protected:
    HostileHostTest() {
        // The editor's file dialogs start there, and random clicks may save something.
        if (const char* const home = std::getenv("HOME")) {
            m_home = home;
        }
        setenv("HOME", m_environment.GetFolder().c_str(), 1);
    }
    ~HostileHostTest() override { m_home ? setenv("HOME", m_home->c_str(), 1) : unsetenv("HOME"); }

    static int ActiveVoices(CHostedPlugin& plugin) {
        return AccessOf(plugin).GetMasterParam(MasterParam::ActiveVoices);
    }

    std::optional<std::string> m_home;
};

TEST_F(HostileHostTest, AnyOrderOfCallsOnChangingThreadsLeavesNoNoteHanging) {
    CTestDisplay display;
    const auto window = OpenTopLevelWindow({"Host", {705, 586}});
    ASSERT_NE(window, nullptr);
    for (const unsigned seed : Seeds()) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Odd seeds play the code linked in here, which can count the voices; even ones the built library.
        const bool linked = seed % 2 == 1;
        const auto plugin = linked ? LoadLinked() : Load();
        CHostileHost host(*plugin);
        std::atomic<bool> stop = false;
        std::thread audio([&] { host.Process(seed, stop); });
        host.Operate(seed, 300, window.get(), &display);
        stop = true;
        audio.join();
        EXPECT_TRUE(host.AllFinite());
        EXPECT_GT(host.GetEditorOpenings(), 0);

        if (linked) {
            host.ReleaseEverything(10, [&] { return ActiveVoices(*plugin) == 0; });
            EXPECT_EQ(ActiveVoices(*plugin), 0);
        }
    }
}

TEST_F(HostileHostTest, ListsOfTenThousandEventsLeaveNoNoteHanging) {
    for (const int frames : {0, 1, 512, 8192}) {
        SCOPED_TRACE(frames);
        const auto plugin = LoadLinked();
        CHostileHost host(*plugin);
        CHostDice dice(frames);
        double loudest = 0;
        // Two lists of 10,000 before each buffer, more than the queue holds; each note's release in one of
        // them, before or after it.
        for (int buffer = 0; buffer < 3; ++buffer) {
            std::array<std::vector<VstMidiEvent>, 2> lists;
            for (int pair = 0; pair < 10000; ++pair) {
                const auto channel = static_cast<uint8_t>(dice.Below(16));
                const auto key = static_cast<uint8_t>(dice.Below(128));
                const int on = dice.Below(std::max(frames, 1)), off = dice.Below(std::max(frames, 1));
                const VstMidiEvent start{.deltaFrames = std::min(on, off),
                                         .midiData = {static_cast<uint8_t>(0x90 | channel), key, 100}};
                const VstMidiEvent end{.deltaFrames = std::max(on, off),
                                       .midiData = {static_cast<uint8_t>(0x80 | channel), key, 0}};
                lists[dice.Below(2)].push_back(start);
                lists[dice.Below(2)].push_back(end);
            }
            host.SendEvents(lists[0]);
            host.SendEvents(lists[1]);
            host.Render(frames);
            loudest = std::max(loudest, MeasurePeak(host.GetOutput(0)));
        }
        // Every note has had its release; nothing else may be needed.
        for (int block = 0; block < 100; ++block) {
            host.Render(512);
            loudest = std::max(loudest, MeasurePeak(host.GetOutput(0)));
        }
        EXPECT_GT(loudest, 0.01);
        EXPECT_EQ(ActiveVoices(*plugin), 0);
    }
}

TEST_F(HostileHostTest, InstancesAreMadeAndClosedOnSeveralThreadsAtOnce) {
    constexpr int kThreads = 4, kInstancesEach = 4;
    const CTestDisplay display;
    std::atomic<int> sounded = 0;
    const auto live = [&](unsigned seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Each thread has a window of its own, and editors in it.
        const auto window = OpenTopLevelWindow({"Host", {705, 586}});
        ASSERT_NE(window, nullptr);
        for (int round = 0; round < kInstancesEach; ++round) {
            auto plugin = std::make_unique<CHostedPlugin>(PLUGIN_PATH);
            ASSERT_EQ(plugin->GetError(), "");
            CHostileHost host(*plugin);
            host.Operate(seed * 100 + round, 40, window.get());
            CHostDice dice(seed * 100 + round);
            for (int call = 0; call < 20; ++call) {
                host.ProcessOnce(dice);
            }
            // Whatever rate the dice left, a host that wants sound runs at one that the instrument plays.
            plugin->Dispatch(EffectOpcode::SetSampleRate, 0, 0, nullptr, 44100.0f);
            host.SendEvents(
                {{.midiData = {0xB0, 7, 127}}, {.midiData = {0xB0, 11, 127}}, {.midiData = {0x90, 69, 127}}});
            host.Render(4096);
            sounded += MeasurePeak(host.GetOutput(0)) > 0.01;
            // Closed on a thread of its own, perhaps with its editor open.
            std::thread([&plugin] { plugin.reset(); }).join();
        }
    };
    // Loaded before the threads start, as a host does: two threads that load a library at once are kept apart
    // by the system's loader, in a way that the thread sanitizer does not see.
    const CSharedLibrary library(PLUGIN_PATH);
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back(live, thread + 1);
    }
    threads.clear();
    EXPECT_EQ(sounded, kThreads * kInstancesEach);
    EXPECT_EQ(m_environment.Read(CTestSoundSet::kUserPatchFile).size(), 232862u);
    EXPECT_EQ(m_environment.Read(CTestSoundSet::kUserOptionFile).size(), 7685u);
    EXPECT_TRUE(m_environment.TakeErrors().empty());
}

TEST_F(HostileHostTest, TheLibraryIsUnloadedAndLoadsAgainToTheSameSound) {
    CTestDisplay display;
    const auto window = OpenTopLevelWindow({"Host", {705, 586}});
    ASSERT_NE(window, nullptr);
    std::vector<float> first;
    for (int load = 0; load < 3; ++load) {
        {
            const auto plugin = Load();
            ASSERT_EQ(plugin->Dispatch(EffectOpcode::EditorOpen, 0, 0, window->NativeHandle()), 1);
            const std::vector<float> left = Play(*plugin, 8192, {{0, {0x90, 69, 100}}})[0];
            plugin->Dispatch(EffectOpcode::EditorIdle);
            ASSERT_GT(MeasurePeak(left), 0.01);
            if (load == 0) {
                first = left;
            }
            EXPECT_EQ(left, first) << load;
        }
        EXPECT_EQ(dlopen(PLUGIN_PATH, RTLD_LAZY | RTLD_NOLOAD), nullptr) << "still loaded after " << load;
    }
}

}  // namespace
}  // namespace tessavilan
