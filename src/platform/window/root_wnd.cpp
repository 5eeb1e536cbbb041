#include "platform/window/root_wnd.h"

#include <utility>

#include "platform/window/theme.h"

namespace tessavilan {
namespace {

// A key from the host travels as a message to the root itself.
constexpr int32_t kShiftFlag = 1;
constexpr int32_t kControlFlag = 2;

}  // namespace

CRootWnd::CRootWnd() = default;

CRootWnd::~CRootWnd() {
    Close();
}

bool CRootWnd::Open(std::unique_ptr<CWindowBackend> backend) {
    if (!backend || m_backend) {
        return false;
    }
    m_backend = std::move(backend);
    m_surface = CBitmap(m_backend->GetSize());
    m_closeRequested = false;
    m_queue.SetReaderToThisThread();
    Attach(*this, nullptr, m_surface.Bounds());
    m_popupLayer.Attach(*this, nullptr, m_surface.Bounds());
    Invalidate();
    m_backend->SetPump([this] { Pump(); });
    return true;
}

void CRootWnd::Close() {
    if (!m_backend || m_destroying) {
        return;
    }
    Destroy();
    m_popupLayer.Destroy();
    if (!m_pumping) {
        m_modals.DeleteEnded();
    }
    UpdateKeyboardHold();
    m_backend.reset();
    m_input.Reset();
    m_fonts.Clear();
    m_surface = {};
    m_damage = {};
    m_documentRequests.clear();
    while (m_queue.Pop()) {
    }
}

void CRootWnd::Pump() {
    // A handler that calls the host may find it sending another idle call.
    if (!m_backend || std::exchange(m_pumping, true)) {
        return;
    }
    m_queue.SetReaderToThisThread();
    // Messages go before each event, so that a control has heard the echo of one wheel step before the next.
    DeliverMessages();
    while (const std::optional<BackendEvent> event = m_backend ? m_backend->NextEvent() : std::nullopt) {
        std::visit([this](const auto& specific) { Deliver(specific); }, *event);
        DeliverMessages();
    }
    DeliverTimers();
    DeliverMessages();
    m_modals.DeleteEnded();
    if (m_backend) {
        UpdateKeyboardHold();
        m_input.UpdateCursor();
        Paint();
    }
    m_pumping = false;
}

bool CRootWnd::PostKey(const KeyEvent& event) {
    return m_holdsKeyboard && Post({static_cast<uint32_t>(event.key), event.character,
                                    (event.shift ? kShiftFlag : 0) | (event.control ? kControlFlag : 0)});
}

void CRootWnd::OnMessage(const Message& message) {
    Deliver(KeyEvent{static_cast<Key>(message.id), message.wParam, (message.lParam & kShiftFlag) != 0,
                     (message.lParam & kControlFlag) != 0});
}

void CRootWnd::Raise() {
    if (m_backend) {
        m_backend->Raise();
    }
}

void CRootWnd::OpenDocument(const std::string& document, const CWnd& requester, DocumentDone done) {
    if (!m_backend || requester.Root() != this) {
        return;
    }
    const uint32_t request = ++m_lastDocumentRequest;
    m_documentRequests[request] = {requester.m_handle.load(), std::move(done)};
    m_backend->OpenDocument(request, document);
}

void CRootWnd::Deliver(const DocumentOutcome& outcome) {
    const auto found = m_documentRequests.find(outcome.request);
    if (found == m_documentRequests.end()) {
        return;
    }
    // A request leaves with its window, so the requester is still there.
    const DocumentDone done = std::move(found->second.done);
    m_documentRequests.erase(found);
    done(outcome.error);
}

uint32_t CRootWnd::Register(CWnd& window) {
    m_windows[++m_lastHandle] = &window;
    return m_lastHandle;
}

void CRootWnd::Unregister(uint32_t handle) {
    m_input.Forget(*Find(handle));
    m_windows.erase(handle);
    std::erase_if(m_timers, [handle](const Timer& timer) { return timer.handle == handle; });
    std::erase_if(m_documentRequests,
                  [handle](const auto& entry) { return entry.second.requester == handle; });
}

CWnd* CRootWnd::Find(uint32_t handle) const {
    const auto entry = m_windows.find(handle);
    return entry != m_windows.end() ? entry->second : nullptr;
}

void CRootWnd::DeliverMessages() {
    // Bounded, so that a thread which never stops posting cannot hold up the host.
    for (uint32_t count = 0; count < CPostQueue::kCapacity; ++count) {
        const std::optional<PostedMessage> posted = m_queue.Pop();
        if (!posted) {
            break;
        }
        if (CWnd* const window = Find(posted->handle)) {
            window->OnMessage(posted->message);
        }
    }
    if (m_queue.TakeOverflow()) {
        const auto windows = m_windows;
        for (const auto& entry : windows) {
            if (CWnd* const window = Find(entry.first)) {
                window->OnMessagesLost();
            }
        }
    }
}

void CRootWnd::Deliver(const PastedText& pasted) {
    if (CWnd* const focus = m_input.Focus()) {
        focus->OnPaste(pasted.text);
    }
}

void CRootWnd::DeliverTimers() {
    const uint32_t now = Now();
    // A timer that fires, or that a handler sets, starts at `now` or later and is not due again in this pump.
    const auto isDue = [now](const Timer& timer) {
        return static_cast<int32_t>(now - timer.startMs) >=
               std::max(static_cast<int32_t>(timer.intervalMs), 1);
    };
    const auto nextDue = [&] { return std::find_if(m_timers.begin(), m_timers.end(), isDue); };
    for (auto timer = nextDue(); timer != m_timers.end(); timer = nextDue()) {
        timer->startMs = now;
        Find(timer->handle)->OnTimer(timer->id);
    }
}

// Not as each menu or dialog comes and goes: one often follows another.
void CRootWnd::UpdateKeyboardHold() {
    const bool hold = m_modals.Top() != nullptr;
    if (m_holdsKeyboard.exchange(hold) != hold) {
        m_backend->HoldKeyboard(hold);
    }
}

void CRootWnd::Paint() {
    const std::vector<Rect> areas = m_damage.Take();
    for (const Rect& area : areas) {
        CCanvas canvas = CCanvas(m_surface, m_fonts).ClippedTo(area);
        canvas.Fill(area, kPanelColor);
        PaintTree(canvas);
        m_popupLayer.PaintTree(canvas);
    }
    if (!areas.empty()) {
        m_backend->Present(m_surface, areas);
    }
}

}  // namespace tessavilan
