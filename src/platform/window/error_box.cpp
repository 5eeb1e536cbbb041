#include "platform/window/error_box.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/clock.h"
#include "platform/error_report.h"
#include "platform/lock.h"
#include "platform/window/root_wnd.h"
#include "platform/window/window_system.h"

namespace tessavilan {
namespace {

CLock g_hostLock;
std::vector<CErrorBoxHost*> g_hosts;  // those with a window, oldest first

// Pumps a box in a top-level window until it is dismissed, its time is up or `cancel` is set. Calls `opened`
// once the window is there.
void RunErrorWindow(const MessageContent& error, uint32_t timeoutMs, const std::atomic<bool>& cancel,
                    const std::function<void()>& opened) {
    CRootWnd root;
    auto box = std::make_unique<CMessageBox>(error);
    if (!root.Open(OpenTopLevelWindow({error.caption, box->FillWindow(root.Fonts())}))) {
        return;
    }
    opened();
    ShowDialog(root, std::move(box));
    const uint32_t start = root.Now();
    while (root.Modals().Top() != nullptr && !root.IsCloseRequested() && root.Now() - start < timeoutMs &&
           !cancel) {
        root.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(CWindowBackend::kPumpIntervalMs));
    }
}

// Closes the boxes that are still up when it ends.
struct CExitCloser {
    CExitCloser() = default;
    CExitCloser(const CExitCloser&) = delete;
    CExitCloser& operator=(const CExitCloser&) = delete;
    ~CExitCloser() { CloseErrorWindows(); }
};

// The boxes that are up in windows of their own, a thread each. When the library is unloaded or the process
// ends, it closes those still up and waits for their threads, so that no thread runs in a library that is
// gone, or in one that has freed what it keeps. Any thread.
class CBoxThreads {
public:
    ~CBoxThreads() { CloseAll(); }

    static CBoxThreads& Get();

    void Show(const MessageContent& error, uint32_t timeoutMs, uint32_t waitMs);
    void CloseAll();

private:
    struct Box {
        std::thread thread;
        bool done = false;    // under m_mutex
        bool awaited = true;  // by the thread that reported it; under m_mutex
    };

    void JoinFinished();  // under m_mutex

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::list<Box> m_boxes;  // under m_mutex
    std::atomic<bool> m_closing = false;
};

CBoxThreads& CBoxThreads::Get() {
    static CBoxThreads boxes;  // made after every static object that a box uses, and so ended before them
    return boxes;
}

void CBoxThreads::CloseAll() {
    m_closing = true;
    std::list<Box> boxes;
    {
        const std::lock_guard guard(m_mutex);
        boxes.splice(boxes.end(), m_boxes);
    }
    // Outside the lock, which each thread takes as it ends.
    for (Box& box : boxes) {
        box.thread.join();
    }
    m_closing = false;
}

void CBoxThreads::Show(const MessageContent& error, uint32_t timeoutMs, uint32_t waitMs) {
    std::unique_lock guard(m_mutex);
    JoinFinished();
    Box& box = m_boxes.emplace_back();
    try {
        box.thread = std::thread([this, &box, error, timeoutMs] {
            // The display's libraries free what they keep at the end of the process, in handlers that the
            // first connection registers. This object is made later, and so ends before them; it belongs to
            // the library, and so also ends when the library is unloaded first.
            const auto hookExit = [] { static const CExitCloser closer; };
            RunErrorWindow(error, timeoutMs, m_closing, hookExit);
            {
                const std::lock_guard done(m_mutex);
                box.done = true;
            }
            m_changed.notify_all();
        });
    } catch (const std::system_error&) {
        m_boxes.pop_back();  // the line on standard error is all there is
        return;
    }
    // On the clock that tests can move on.
    const int64_t start = GetClockMs();
    while (!box.done && GetClockMs() - start < waitMs) {
        m_changed.wait_for(guard, std::chrono::milliseconds(CWindowBackend::kPumpIntervalMs));
    }
    box.awaited = false;
    JoinFinished();
}

void CBoxThreads::JoinFinished() {
    std::erase_if(m_boxes, [](Box& box) {
        const bool finished = box.done && !box.awaited;
        if (finished) {
            box.thread.join();
        }
        return finished;
    });
}

}  // namespace

void InstallErrorBoxes() {
    SetErrorPresenter([](const std::string& text, const std::string& caption) {
        if (!CErrorBoxHost::Offer({caption, text})) {
            ShowStartupError(caption, text, kStartupErrorTimeoutMs, kErrorBoxWaitMs);
        }
    });
}

bool CErrorBoxHost::Offer(const MessageContent& error) {
    const CLockGuard guard(g_hostLock);
    if (g_hosts.empty()) {
        return false;
    }
    CErrorBoxHost& host = *g_hosts.back();
    host.m_waiting.push_back(error);
    host.Post({});
    return true;
}

bool CErrorBoxHost::OnCreate() {
    const CLockGuard guard(g_hostLock);
    g_hosts.push_back(this);
    return true;
}

void CErrorBoxHost::OnDestroy() {
    const CLockGuard guard(g_hostLock);
    std::erase(g_hosts, this);
    m_waiting.clear();
}

std::optional<MessageContent> CErrorBoxHost::TakeNext() {
    const CLockGuard guard(g_hostLock);
    if (m_waiting.empty()) {
        return std::nullopt;
    }
    MessageContent error = std::move(m_waiting.front());
    m_waiting.erase(m_waiting.begin());
    return error;
}

void CErrorBoxHost::ShowNext() {
    if (std::optional<MessageContent> error = m_showing ? std::nullopt : TakeNext()) {
        m_showing = true;
        ShowMessageBox(*this, std::move(*error), [this](DialogResult /*result*/) {
            m_showing = false;
            Post({});
        });
    }
}

void ShowErrorWindow(const MessageContent& error, uint32_t timeoutMs, uint32_t waitMs) {
    CBoxThreads::Get().Show(error, timeoutMs, waitMs);
}

void CloseErrorWindows() {
    CBoxThreads::Get().CloseAll();
}

}  // namespace tessavilan
