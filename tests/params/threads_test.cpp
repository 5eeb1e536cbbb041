/*
 * Runs the facade from two threads at once, to check what the audio thread may cost and which
 * locks are held when. PlayEverything stands for the audio thread and sends notes, controllers,
 * program changes, automation and resets. The tests around it count heap calls, edit everything
 * meanwhile, or hold the engine lock on purpose. Where a wait could last forever, it is given ten
 * seconds, so a deadlock shows as a failed check.
 */
#include <atomic>
#include <future>
#include <thread>

#include "facade_fixture.h"
#include "support/allocation_watch.h"

namespace tessavilan {
namespace {

using Threads = CFacadeTest;

// What a host's audio thread can bring about through the facade.
void PlayEverything(CTestSynth& synth, int round) {
    const int channel = round % 16;
    synth.NoteOn(channel, 40 + round % 40);
    // The values shift with the round, so a controller gets a new value each time. The loop ends
    // before 98 and 99, which select the reset sent below.
    for (int controller = 1; controller < 96; ++controller) {
        synth.Control(channel, controller, (round + controller) % 16);
    }
    synth.Send(0xC0 | channel, round % 3);
    synth.Access().SetAutomationValue(0, 1.0f - synth.Access().GetAutomationValue(0));
    // In every eighth round these three messages reset the synth, the same 88, 127 and 0 that the
    // Reset test sends.
    if (round % 8 == 7) {
        synth.Control(channel, 99, 88);
        synth.Control(channel, 98, 127);
        synth.Control(channel, 6, 0);
    }
    synth.RunBlocks(1);
}

TEST_F(Threads, NothingThatTheAudioThreadReachesAllocates) {
    // Controllers 40 to 42 lie within the range that PlayEverything sends, so its rounds also
    // change the reverb preset, the chorus type and a rhythm key's level from the audio side.
    m_access.AssignController(0x04120000, 0, 40);
    m_access.AssignController(0x05140000, 0, 41);
    m_access.AssignController(0x0201093C, 0, 42);
    m_access.PreviewPhrase(0, true);
    EXPECT_EQ(CountHeapCalls([&] {
                  // Sixteen rounds reach each channel once and include two resets, in rounds 7 and
                  // 15.
                  for (int round = 0; round < 16; ++round) {
                      PlayEverything(m_synth, round);
                  }
              }),
              0);
    // The notices prove that the assigned controllers and the reset did their work, as a count of
    // 0 would mean little if nothing had happened.
    EXPECT_THAT(Posted(), testing::IsSupersetOf({0x0B000000, 0x04130000, 0x0201093C}));
}

// Under ThreadSanitizer this finds any state that the facade touches without the lock.
TEST_F(Threads, TheEditorMayDoAnythingWhileTheHostPlays) {
    const std::vector<uint8_t> start = m_access.GetPerformanceImage();
    std::atomic<bool> done = false;
    std::thread audio([&] {
        for (int round = 0; !done; ++round) {
            PlayEverything(m_synth, round);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    for (int part = 0; part < 16; ++part) {
        for (int category = 0; category < 16; ++category) {
            for (int number = 0; number < 55; ++number) {
                const ParamId id = MakeParamId(static_cast<ParamCategory>(category), number, part, 60);
                // The step depends on the part: +1 for part 0, none for part 1, -1 for part 2, and
                // so on. Results are ignored, because the loops also form ids that do not exist
                // and values out of range.
                Set(id, Get(id) + 1 - part % 3);
                m_access.GetParamText(id);
                m_access.ResetParam(id, kSetNormal);
            }
        }
        m_access.ApplyEnsembleTemplate(part, kSetNormal);
        m_access.ApplyTemperament(part, part % 8, 0, kSetNormal);
        m_access.SetToneName(part, "Mine", kSetNormal);
        m_access.StoreUserProgram(part, 0, part, kSetNormal);
        m_access.StoreReverbPreset(part, "Mine");
        m_access.SetChorusPresetImage(m_access.GetChorusPresetImage());
        m_access.SetPartImage(part, m_access.GetPartImage(15 - part));
        m_access.SetPerformanceImage(m_access.GetPerformanceImage());
        m_access.AssignControllerAllParts(0x03000000, 40 + part);
        m_access.AssignAutomationSlot(0, MakePartId(PartParam::Pan, part));
        m_access.GetChannelActivity();
    }
    m_access.SetUserToneImage(m_access.GetUserToneImage());
    m_access.ExportControlChangeMapText();
    m_access.SaveUserOptions();
    // The flag has to be set before the join, or the audio loop would never end.
    done = true;
    audio.join();

    // With the audio thread gone, the first state is put back and a note must still sound, so the
    // edits have not left the engine broken.
    m_access.SetPerformanceImage(start);
    m_access.ResetEngine();
    m_synth.RunBlocks(8);
    m_synth.NoteOn(0, 69);
    EXPECT_GT(m_synth.RunBlocks(8), 0.01f);
}

// The main window's tick reads the count while a long render may hold the engine lock.
TEST_F(Threads, TheCountOfSoundingVoicesIsReadWhileARenderHoldsTheLock) {
    Set(0x00030000, 2);
    for (const int key : {60, 64, 67}) {
        m_synth.NoteOn(0, key);
    }
    m_synth.RunBlocks(1);

    std::promise<void> release;
    std::promise<void> held;
    std::jthread render([&] {
        const CLockGuard guard(m_synth.Dsp().GetLock());
        held.set_value();
        release.get_future().wait();
    });
    // The read may start only once the other thread has the lock, or it could finish before there
    // was anything to wait for.
    held.get_future().wait();
    auto count = std::async(std::launch::async, [&] { return Get(0x00040000); });
    const bool waited = count.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
    // The lock is released before the checks, so that a read that did get stuck can finish and
    // count.get() returns.
    release.set_value();
    EXPECT_FALSE(waited);
    EXPECT_EQ(count.get(), 2);
}

// A host that wants its audio thread to finish a block before it takes an event.
TEST_F(Threads, TheHostIsNeverCalledUnderTheEngineLock) {
    struct WaitingHost final : CHostPort {
        void SendControlChange(int, int, int) override {
            if (!blocked) {
                // Another thread tries for the lock while this call is still going on, which can
                // only succeed if the caller does not hold it.
                block = std::async(std::launch::async, [this] { const CLockGuard guard(*lock); });
                blocked = block.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
                ++calls;
            }
        }
        CLock* lock = nullptr;
        // Kept as a member because the destructor of a future from std::async waits for its task.
        // As a local it would wait inside the call, forever if the caller holds the lock.
        std::future<void> block;
        bool blocked = false;
        int calls = 0;
    } host;
    host.lock = &m_synth.Dsp().GetLock();

    CSynthAccess access(m_synth.Engine(), m_synth.Dsp(), host);
    access.SetParam(0x01070000, 1, kSetNormal);
    access.SetPerformanceImage(access.GetPerformanceImage());
    EXPECT_FALSE(host.blocked);
    // One control change comes from the single parameter and four from each of the 16 parts in the
    // image, 65 in all.
    EXPECT_EQ(host.calls, 1 + 16 * 4);
}

}  // namespace
}  // namespace tessavilan
