#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/window/window_system.h"
#include "tonedata/load_progress.h"

namespace tessavilan {

// Shows how far the sound data has loaded, in a window of its own from Begin to End. No message loop runs
// meanwhile, so each step paints it. Without a display it does nothing. The thread that loads.
class CLoadingDlg final : public CLoadProgress {
public:
    static constexpr int32_t kPercentageId = 1113;
    static constexpr int32_t kCaptionId = 1114;

    using WindowOpener = std::function<std::unique_ptr<CWindowBackend>(const TopLevelStyle& style)>;

    explicit CLoadingDlg(WindowOpener openWindow = OpenTopLevelWindow);
    ~CLoadingDlg();

    void Begin(int stepCount) override;
    void Step() override;
    void End() override;

    // The text of the caption or the percentage; empty while there is no window.
    std::string GetItemText(int32_t id) const;

private:
    class CSplash;

    WindowOpener m_openWindow;
    std::unique_ptr<CSplash> m_splash;
};

}  // namespace tessavilan
