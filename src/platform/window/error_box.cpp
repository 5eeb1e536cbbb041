#include "platform/window/error_box.h"

#include <chrono>
#include <thread>

#include "platform/error_report.h"
#include "platform/lock.h"
#include "platform/window/root_wnd.h"
#include "platform/window/window_system.h"

namespace tessavilan {
namespace {

CLock g_hostLock;
std::vector<CErrorBoxHost*> g_hosts;  // those with a window, oldest first

}  // namespace

void InstallErrorBoxes() {
    SetErrorPresenter([](const std::string& text, const std::string& caption) {
        if (!CErrorBoxHost::Offer({caption, text})) {
            ShowStartupError(caption, text, kStartupErrorTimeoutMs);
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

void RunErrorWindow(const std::string& caption, const std::string& text, uint32_t timeoutMs) {
    CRootWnd root;
    auto box = std::make_unique<CMessageBox>(MessageContent{caption, text});
    if (!root.Open(OpenTopLevelWindow({caption, box->FillWindow(root.Fonts())}))) {
        return;
    }
    ShowDialog(root, std::move(box));
    const uint32_t start = root.Now();
    while (root.Modals().Top() != nullptr && !root.IsCloseRequested() && root.Now() - start < timeoutMs) {
        root.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(CWindowBackend::kPumpIntervalMs));
    }
}

}  // namespace tessavilan
