// With the editor open, and in real time: caches go cold between buffers, as they do in a host.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "contenders.h"
#include "dense_midi.h"
#include "measuring.h"
#include "platform/text.h"
#include "platform/window/root_wnd.h"
#include "platform/window/window_system.h"
#include "repaint_counter.h"
#include "rows.h"

namespace tessavilan {
namespace {

constexpr double kPercent = 100;

constexpr int kDenseBuffers = 5000;
// Of 5000 buffers this picks the 4995th in ascending order, so the five slowest cannot decide the
// result.
constexpr double kDenseQuantile = 0.999;
constexpr double kMostBufferShare = 0.1;
// Below this median the load was too light for the row to mean anything.
constexpr int kLeastDenseWaves = 100;

// The first paint and whatever else follows opening fall into this span, which is not judged.
constexpr int kSettlingBuffers = 2 * kBuffersPerSecond;
constexpr int kIdleBuffers = 10 * kBuffersPerSecond;
constexpr double kMostCoreShare = 0.01;

// A host's window with the editor in it. The thread that makes it.
class CEditorFrame {
public:
    // The frame has to be open before the editor, which gets its native handle as the parent
    // window. Either failure throws.
    explicit CEditorFrame(CHostedPlugin& plugin) : m_plugin(plugin) {
        const Size size{CTestDisplay::kWidth, CTestDisplay::kHeight};
        Require(m_frame.Open(OpenTopLevelWindow({kProductName, size})), "cannot open a window");
        m_frame.Pump();
        Require(plugin.Dispatch(EffectOpcode::EditorOpen, 0, 0, m_frame.Backend().NativeHandle()) != 0,
                "the editor did not open");
    }

    // The body runs before m_frame is destroyed, so the editor closes while its parent window
    // still exists.
    ~CEditorFrame() { m_plugin.Dispatch(EffectOpcode::EditorClose); }

    // Sends idle calls while an audio thread runs `processBuffer` at the pace of so many buffers. Returns the
    // editor's CPU time: that of the idle calls, and of every thread but these two, which are the host's.
    double Run(int buffers, const std::function<void()>& processBuffer) {
        // The process clock less this thread's own is the time of all other threads so far. It is
        // taken before the audio thread starts, so that only what they add during the run counts.
        const double othersBefore = GetProcessCpuTime() - GetThreadCpuTime();
        std::atomic<bool> done = false;
        double audioTime = 0.0;
        std::thread audio([&] {
            const auto start = std::chrono::steady_clock::now();
            for (int buffer = 0; buffer < buffers; ++buffer) {
                // Deadlines are counted from the start and not from the last buffer, so a late
                // buffer does not shift the ones after it.
                std::this_thread::sleep_until(start + std::chrono::duration<double>(buffer * kBufferSeconds));
                processBuffer();
            }
            // A thread's CPU clock starts at zero, so this is all that the audio thread has used.
            // It is written before `done` and read only after the join, so it needs no atomic.
            audioTime = GetThreadCpuTime();
            done = true;
        });
        double idleTime = 0.0;
        while (!done) {
            // Only the call is timed; the sleep and the loop around it belong to the host.
            idleTime += TimeCpu([&] { m_plugin.Dispatch(EffectOpcode::EditorIdle); });
            std::this_thread::sleep_for(std::chrono::milliseconds(CWindowBackend::kPumpIntervalMs));
        }
        audio.join();
        // If the other threads went from 1.0 to 4.0 s, of which audio took 2.5 s, and the idle
        // calls took 0.2 s, the editor used 0.2 + (4.0 - 1.0 - 2.5) = 0.7 s. The process clock
        // still includes the audio thread after it has ended.
        return idleTime + (GetProcessCpuTime() - GetThreadCpuTime() - othersBefore - audioTime);
    }

private:
    CHostedPlugin& m_plugin;
    CRootWnd m_frame;
};

}  // namespace

// Plays the dense stream in real time with the editor open, and judges the slow end of the buffer
// times. The archive is chosen before the synth exists, because an instance loads it when it is
// made. The editor is declared after the synth, so it closes first.
Row MeasureDenseMidi(CInstallation& installation) {
    installation.UseOrchestraArchive();
    CPluginContender synth;
    CEditorFrame editor(synth.GetPlugin());
    CDenseMidi midi(synth.GetPlugin());

    std::vector<double> shares;
    std::vector<double> waves;
    const int repaintsBefore = CountRepaints();
    // This runs on the audio thread. The vectors are read here only after Run has joined it. The
    // events are queued outside the timed part.
    editor.Run(kDenseBuffers, [&] {
        midi.QueueBuffer();
        // A share of 0.1 means that a tenth of the buffer's own duration went into rendering it.
        shares.push_back(TimeBuffers(synth, 1) / kBufferSeconds);
        waves.push_back(synth.CountSoundingWaves());
    });
    const int repaints = CountRepaints() - repaintsBefore;
    const double seconds = kDenseBuffers * kBufferSeconds;
    // Throws instead of giving a row if the load was not there: a typical buffer needs 100 waves,
    // and the editor more than one repaint a second.
    Require(GetMedian(waves) >= kLeastDenseWaves && repaints > seconds,
            Format("dense MIDI made only %.0f waves and %d repaints", GetMedian(waves), repaints));

    const double share = GetQuantile(shares, kDenseQuantile);
    return {"dense MIDI, 99.9th percentile",
            Format("%.1f%% of a buffer's time", kPercent * share),
            Format("under %.0f%%", kPercent * kMostBufferShare),
            share < kMostBufferShare,
            {Format("of %d buffers in real time; the median takes %.1f%%, the worst %.1f%%", kDenseBuffers,
                    kPercent * GetMedian(shares), kPercent * std::ranges::max(shares)),
             Format("%.0f waves, 16 equalisers; each second %.0f events and %.0f repaints of the editor",
                    GetMedian(waves), midi.CountEvents() / seconds, repaints / seconds)}};
}

// Runs the open editor twice over silence: once to let it settle, then for the figure. The row is
// reached only with no repaint at all and a small CPU share.
Row MeasureIdleEditor(CInstallation& installation) {
    installation.UseOrchestraArchive();
    CPluginContender synth;
    CEditorFrame editor(synth.GetPlugin());
    const int repaintsAtOpen = CountRepaints();
    const auto renderSilence = [&] { synth.RenderBuffer(); };
    editor.Run(kSettlingBuffers, renderSilence);
    const int repaintsBefore = CountRepaints();
    // Shows that the counter does see repaints; otherwise a count of zero below would prove
    // nothing.
    Require(repaintsBefore > repaintsAtOpen, "the editor's first paint was not seen");

    const double seconds = kIdleBuffers * kBufferSeconds;
    // CPU time over real time: 0.05 s used in 10 s is 0.5% of a core.
    const double share = editor.Run(kIdleBuffers, renderSilence) / seconds;
    const int repaints = CountRepaints() - repaintsBefore;
    return {"open editor, nothing changing",
            Format("%d repaints, %.2f%% of a core", repaints, kPercent * share),
            Format("none, under %.0f%%", kPercent * kMostCoreShare),
            repaints == 0 && share < kMostCoreShare,
            {Format("its own thread and an idle call every %u ms, for %.0f s in which silence is rendered",
                    CWindowBackend::kPumpIntervalMs, seconds)}};
}

}  // namespace tessavilan
