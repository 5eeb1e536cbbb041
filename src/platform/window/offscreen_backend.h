#pragma once

#include <deque>
#include <vector>

#include "platform/window/backend.h"

namespace tessavilan {

// A backend with no display: its input, clock and clipboard are set by hand, and what a real one would do to
// the system is recorded. The root's thread.
class COffscreenBackend : public CWindowBackend {
public:
    // All that the root has done to the system, and the system's answers.
    struct State {
        CBitmap screen;
        std::vector<Rect> presented;
        CursorShape cursor = CursorShape::Arrow;
        bool holdsKeyboard = false;
        int32_t raiseCount = 0;
        std::vector<std::string> openedDocuments;
        // How the next documents fare. While outcomes are held, as by a viewer that takes its time, they
        // gather here instead of coming as events.
        std::optional<DocumentError> documentError;
        bool holdDocumentOutcomes = false;
        std::vector<DocumentOutcome> heldDocumentOutcomes;

        uint32_t nowMs = 1000;
        std::string clipboard;
    };

    explicit COffscreenBackend(Size size) { m_state.screen = CBitmap(size); }

    State& GetState() { return m_state; }
    void Queue(BackendEvent event) { m_events.push_back(std::move(event)); }

    Size GetSize() const override { return m_state.screen.GetSize(); }
    void* NativeHandle() const override { return nullptr; }
    std::optional<BackendEvent> NextEvent() override;
    void Present(const CBitmap& surface, std::span<const Rect> areas) override;
    void SetCursorShape(CursorShape shape) override { m_state.cursor = shape; }
    void HoldKeyboard(bool hold) override { m_state.holdsKeyboard = hold; }
    void RequestPaste() override { Queue(PastedText{m_state.clipboard}); }
    void Raise() override { ++m_state.raiseCount; }
    uint32_t Now() const override { return m_state.nowMs; }
    void OpenDocument(uint32_t request, const std::string& document) override;

private:
    State m_state;
    std::deque<BackendEvent> m_events;
};

}  // namespace tessavilan
