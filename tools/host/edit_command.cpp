#include "host/edit_command.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/product.h"
#include "platform/window/root_wnd.h"
#include "platform/window/window_system.h"

namespace tessavilan {
namespace {

using Clock = std::chrono::steady_clock;

// An interrupt closes the instance as the window's button does, so that the user's files are saved.
std::atomic<bool> g_interrupted = false;

void PlayInRealTime(const std::stop_token& stop, CHostedPlugin& plugin, const Song& song) {
    while (!stop.stop_requested()) {
        const Clock::time_point start = Clock::now();
        for (CSongPlayer player(plugin, song); !stop.stop_requested() && player.RenderNext();) {
            std::this_thread::sleep_until(start + std::chrono::duration<double>(player.GetSeconds()));
        }
    }
}

}  // namespace

std::string ShowEditor(CHostedPlugin& plugin, const Song& song) {
    ERect* rect = nullptr;
    plugin.Dispatch(EffectOpcode::EditorGetRect, 0, 0, &rect);
    if (!rect) {
        return "the plug-in has no editor";
    }
    // Before the window shows, so that an interrupt as soon as it is seen still closes the instance.
    for (const int signal : {SIGINT, SIGTERM}) {
        std::signal(signal, [](int) { g_interrupted = true; });
    }
    CRootWnd frame;
    if (!frame.Open(
            OpenTopLevelWindow({kProductName, {rect->right - rect->left, rect->bottom - rect->top}})) ||
        plugin.Dispatch(EffectOpcode::EditorOpen, 0, 0, frame.Backend().NativeHandle()) == 0) {
        return "cannot open a window; is there a display?";
    }

    const std::jthread audio(PlayInRealTime, std::ref(plugin), std::cref(song));
    while (!frame.IsCloseRequested() && !g_interrupted) {
        frame.Pump();
        plugin.Dispatch(EffectOpcode::EditorIdle);
        std::this_thread::sleep_for(std::chrono::milliseconds(CWindowBackend::kPumpIntervalMs));
    }
    plugin.Dispatch(EffectOpcode::EditorClose);
    return {};
}

}  // namespace tessavilan
