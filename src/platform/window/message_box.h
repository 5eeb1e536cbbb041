#pragma once

#include <string>

#include "platform/window/dialog.h"

namespace tessavilan {

class CFontCache;

enum class MessageIcon { Error, Warning, Question };
enum class MessageButtons { Ok, OkCancel, YesNo };

struct MessageContent {
    std::string caption;
    std::string text;
    MessageIcon icon = MessageIcon::Error;
    MessageButtons buttons = MessageButtons::Ok;
};

// An icon, a wrapped text and buttons. Enter answers Ok or Yes; Escape, or the end of its owner, answers
// Cancel or No, and Ok where that is the only button. The root's thread.
class CMessageBox final : public CDialog {
public:
    explicit CMessageBox(MessageContent content);

    const MessageContent& Content() const { return m_content; }
    // Lays it out to fill a top-level window, and returns the size that this must have.
    Size FillWindow(CFontCache& fonts);

private:
    Rect Place(CWnd& owner) override;
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint(CCanvas& canvas) override;
    void FitText(CFontCache& fonts);

    MessageContent m_content;
    CStatic m_message{{HAlign::Left, VAlign::Center, Overflow::Wrap}};
    Size m_textSize;
};

// As ShowDialog.
void ShowMessageBox(CWnd& owner, MessageContent content, CDialog::Done done = {});

}  // namespace tessavilan
