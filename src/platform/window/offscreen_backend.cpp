/*
 * Hands out queued events first in, first out, and copies what is presented into a bitmap that can
 * be inspected.
 */
#include "platform/window/offscreen_backend.h"

namespace tessavilan {

std::optional<BackendEvent> COffscreenBackend::NextEvent() {
    if (m_events.empty()) {
        return std::nullopt;
    }
    BackendEvent event = std::move(m_events.front());
    m_events.pop_front();
    return event;
}

void COffscreenBackend::Present(const CBitmap& surface, std::span<const Rect> areas) {
    for (const Rect& area : areas) {
        for (int32_t y = area.top; y < area.bottom; ++y) {
            // Row by row, as an area may be narrower than the bitmaps; it must lie within both.
            std::copy_n(&surface.At({area.left, y}), area.Width(), &m_state.screen.At({area.left, y}));
        }
        m_state.presented.push_back(area);
    }
}

void COffscreenBackend::OpenDocument(uint32_t request, const std::string& document) {
    m_state.openedDocuments.push_back(document);
    const DocumentOutcome outcome{request, m_state.documentError};
    // A held outcome stays out of m_events, so NextEvent does not return it until someone queues
    // it.
    if (m_state.holdDocumentOutcomes) {
        m_state.heldDocumentOutcomes.push_back(outcome);
    } else {
        Queue(outcome);
    }
}

}  // namespace tessavilan
