#pragma once

#include <functional>
#include <memory>

#include "platform/window/modal.h"
#include "platform/window/widgets.h"

namespace tessavilan {

enum class DialogResult { Ok, Cancel, Yes, No };

// A dialog in the middle of the editor: a title bar to move it by, a body of widgets and a row of buttons.
// Tab visits the widgets in the order they were added, Enter is OnOK and Escape is OnCancel.
//
//     class CAskDlg : public CDialog {
//         CAskDlg() : CDialog("Ask", {200, kWidgetHeight}) {}
//         void OnInitDialog() override { Add(m_edit, {0, 0, 200, kWidgetHeight}); AddOkCancel(); }
//         CEdit m_edit;
//     };
//     ShowDialog(*this, std::make_unique<CAskDlg>(), [this](DialogResult result) { ... });
//
// The root's thread.
class CDialog : public CModalWnd {
public:
    // The dialog's object is still there during the call.
    using Done = std::function<void(DialogResult result)>;

    void OnLButtonDown(const MouseEvent& event) override;
    void OnLButtonDblClk(const MouseEvent& event) override { OnLButtonDown(event); }

protected:
    // The size is that of the body alone: margins, title bar and buttons come on top. The title is its
    // Text().
    CDialog(std::string_view title, Size body);

    // Adds the widgets. Afterwards the first has the focus, unless this gave it to another.
    virtual void OnInitDialog() = 0;
    virtual void OnOK() { EndDialog(DialogResult::Ok); }
    // Also called when the owner or the editor closes.
    virtual void OnCancel() { EndDialog(DialogResult::Cancel); }
    void EndDialog(DialogResult result);

    // Rectangles are relative to the body. The id is for finding the widget again.
    void Add(CWnd& widget, const Rect& area, int32_t id = 0);
    void AddLabel(std::string_view text, const Rect& area);
    // Buttons line up at the bottom right, in the order added; each takes kButtonPitch of the body's width.
    static constexpr int32_t kButtonPitch = 80;
    CButton& AddButton(std::string_view text, std::function<void()> action,
                       ButtonStyle style = ButtonStyle::Push);
    void AddOkCancel();

    // For a dialog that has no other window around it: no title bar, border or shadow.
    void RemoveFrame() { m_framed = false; }
    void SetBodySize(Size body) { m_body = body; }
    Rect BodyRect() const;
    Size OuterSize() const;

    Rect Place(CWnd& owner) override;
    void OnPaint(CCanvas& canvas) override;
    bool OnKeyDown(const KeyEvent& event) override;

private:
    friend void ShowDialog(CWnd& owner, std::unique_ptr<CDialog> dialog, Done done);

    bool OnCreate() final;
    void OnAbort() final { OnCancel(); }
    void OnEnded() final;
    void MoveFocus(bool backward);

    Size m_body;
    bool m_framed = true;
    std::vector<std::unique_ptr<CStatic>> m_labels;
    std::vector<std::unique_ptr<CButton>> m_buttons;
    DialogResult m_result = DialogResult::Cancel;
    Done m_done;
};

// Shows the dialog, modal to the owner's whole root, and returns at once. `done` is called once, after the
// dialog has closed; at the latest, with Cancel, when the owner's window is destroyed (but not from the
// owner's destructor).
void ShowDialog(CWnd& owner, std::unique_ptr<CDialog> dialog, CDialog::Done done = {});

}  // namespace tessavilan
