/*
 * Takes one root's menus and dialogs from opening to the report of their outcome. Push remembers
 * the focus before it creates the window, and End destroys the window, gives the focus back and
 * then reports. Ended windows wait in m_ended, since one of their own handlers may still be
 * running.
 */
#include "platform/window/modal.h"

#include "platform/window/root_wnd.h"

namespace tessavilan {

void CModalWnd::End() {
    if (Exists()) {
        Root()->Modals().End(*this);
    }
}

void CModalStack::Open(CWnd& owner, std::unique_ptr<CModalWnd> modal) {
    if (!owner.IsGoing()) {
        owner.Root()->m_input.SetCapture(nullptr);  // which closes an open menu
    }
    // Asked again, because closing the menu runs its OnEnded, and that may have destroyed the
    // owner.
    if (owner.IsGoing()) {
        modal->OnAbort();
        modal->OnEnded();
        return;
    }
    owner.Root()->Modals().Push(owner, std::move(modal));
}

void CModalStack::Push(CWnd& owner, std::unique_ptr<CModalWnd> modal) {
    CModalWnd& window = *modal;
    const CWnd* const focus = m_root.m_input.Focus();
    // A handle rather than a pointer, as that window may be gone by the time End looks it up; 0
    // finds none, since handles start at 1.
    m_open.push_back({std::move(modal), &owner, focus != nullptr ? focus->m_handle.load() : 0, false});
    m_root.m_input.SetFocus(nullptr);
    window.Create(m_root.PopupLayer(), window.Place(owner));
}

void CModalStack::End(CModalWnd& modal) {
    const auto entry = std::find_if(m_open.begin(), m_open.end(),
                                    [&modal](const Entry& open) { return open.modal.get() == &modal; });
    if (entry == m_open.end()) {
        return;
    }
    // Copied out, because the erase below ends the entry.
    const uint32_t previousFocus = entry->previousFocus;
    const bool silent = entry->silent;
    m_ended.push_back(std::move(entry->modal));
    m_open.erase(entry);

    modal.Destroy();
    if (CWnd* const focus = m_root.Find(previousFocus)) {
        focus->SetFocus();
    }
    if (!silent) {
        modal.OnEnded();
    }
}

void CModalStack::AbortOwnedBy(const CWnd& window) {
    const auto findOwned = [&] {
        return std::find_if(m_open.rbegin(), m_open.rend(), [&window](const Entry& open) {
            return open.owner->IsWithin(window) || open.modal.get() == &window;
        });
    };
    // Searched afresh each time, newest first: OnAbort and End may change m_open, which
    // invalidates iterators.
    for (auto entry = findOwned(); entry != m_open.rend(); entry = findOwned()) {
        CModalWnd& modal = *entry->modal;
        modal.OnAbort();
        End(modal);
    }
}

void CModalStack::SilenceOwnedBy(const CWnd& window) {
    for (Entry& entry : m_open) {
        entry.silent = entry.silent || entry.owner->IsWithin(window);
    }
}

}  // namespace tessavilan
