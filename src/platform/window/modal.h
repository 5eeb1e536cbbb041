#pragma once

#include <memory>
#include <vector>

#include "platform/window/wnd.h"

namespace tessavilan {

// A menu or dialog: while it is the topmost, no other window of its root gets input. It belongs to the root,
// which deletes it some time after it has ended. The root's thread.
class CModalWnd : public CWnd {
protected:
    // Closes the window, gives the focus back and calls OnEnded, once.
    void End();

    // Where it is to appear, in the root's coordinates.
    virtual Rect Place(CWnd& owner) = 0;
    // It cannot stay open, because its owner is going. If this does not end it, it is ended afterwards.
    virtual void OnAbort() {}
    // Reports the outcome to whoever asked.
    virtual void OnEnded() = 0;

private:
    friend class CModalStack;
};

// The open menus and dialogs of one root. The root's thread.
class CModalStack {
public:
    explicit CModalStack(CRootWnd& root) : m_root(root) {}

    // With an owner that has no window, or is losing it, the modal window ends without having appeared.
    static void Open(CWnd& owner, std::unique_ptr<CModalWnd> modal);

    CModalWnd* Top() const { return m_open.empty() ? nullptr : m_open.back().modal.get(); }
    void End(CModalWnd& modal);

    // Ends those owned by the window or by one within it.
    void AbortOwnedBy(const CWnd& window);
    // The same ones will not report their outcome: the object that asked is half destructed.
    void SilenceOwnedBy(const CWnd& window);
    // Only while no handler is running.
    void DeleteEnded() { m_ended.clear(); }

private:
    struct Entry {
        std::unique_ptr<CModalWnd> modal;
        CWnd* owner;
        uint32_t previousFocus;  // a handle
        bool silent;
    };

    void Push(CWnd& owner, std::unique_ptr<CModalWnd> modal);

    CRootWnd& m_root;
    std::vector<Entry> m_open;
    std::vector<std::unique_ptr<CModalWnd>> m_ended;
};

}  // namespace tessavilan
