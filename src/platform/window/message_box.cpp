/*
 * Measures a message's text, adds its buttons, paints its icon and turns agreeing or cancelling
 * into one result. FitText has to run before OnInitDialog, which places the text by the m_textSize
 * that it leaves. Place runs it for a message over an owner, FillWindow for one that fills a
 * top-level window. The icons are drawn from canvas shapes in a square of kIconSide, to which
 * OnPaint moves the canvas.
 */
#include "platform/window/message_box.h"

#include "platform/window/root_wnd.h"

namespace tessavilan {
namespace {

constexpr int32_t kIconSide = 32;
constexpr int32_t kTextLeft = kIconSide + 14;
constexpr int32_t kMinBodyWidth = 230;
constexpr Size kMaxTextSize{360, 360};

constexpr Color kSignColor = MakeColor(255, 255, 255);

void PaintDisc(CCanvas& canvas, Color top, Color bottom) {
    const Rect disc{0, 0, kIconSide, kIconSide};
    // A corner radius of half the side, 16 of 32, turns the square into a circle.
    canvas.ShadeRounded(disc, kIconSide / 2.0f, top, bottom);
    canvas.FrameRounded(disc, kIconSide / 2.0f, Blend(bottom, 0, 60));
}

void PaintErrorIcon(CCanvas& canvas) {
    PaintDisc(canvas, MakeColor(226, 88, 78), MakeColor(178, 40, 44));
    canvas.Line({11, 11}, {21, 21}, 3.2f, kSignColor);
    canvas.Line({21, 11}, {11, 21}, 3.2f, kSignColor);
}

void PaintWarningIcon(CCanvas& canvas) {
    // The lines round off the triangle's corners and widen it by half their width. Painted at 5
    // and then at 3, the darker sign is left as a border 1 wide around the lighter one.
    const auto paintSign = [&canvas](float rounding, Color color) {
        constexpr FinePoint kTop{16, 4.5f};
        constexpr FinePoint kLeft{3, 27.5f};
        constexpr FinePoint kRight{29, 27.5f};
        canvas.FillTriangle(kTop, kLeft, kRight, color);
        canvas.Line(kTop, kLeft, rounding, color);
        canvas.Line(kLeft, kRight, rounding, color);
        canvas.Line(kRight, kTop, rounding, color);
    };
    paintSign(5, MakeColor(150, 104, 16));
    paintSign(3, MakeColor(250, 200, 66));
    canvas.Line({16, 11.5f}, {16, 19.5f}, 3, kTextColor);
    canvas.FillRounded({14, 23, 18, 27}, 2, kTextColor);
}

void PaintQuestionIcon(CCanvas& canvas) {
    Font font = DialogFont(kBoldWeight);
    font.height = -23;
    PaintDisc(canvas, MakeColor(98, 130, 212), MakeColor(50, 72, 156));
    canvas.Text({0, 0, kIconSide, kIconSide}, "?", font, kSignColor, {HAlign::Center, VAlign::Center});
}

}  // namespace

// The base class reads the caption before the content is moved into m_content; from then on the
// text has to come from m_content.
CMessageBox::CMessageBox(MessageContent content)
    : CDialog(content.caption, {}), m_content(std::move(content)) {
    m_message.SetText(m_content.text);
}

void CMessageBox::FitText(CFontCache& fonts) {
    const Size text = fonts.For(DialogFont()).Measure(m_content.text, kMaxTextSize.width);
    // A text 100 wide and 16 high gets 184 by 32: the body keeps its least width of 230, of which
    // 46 lie left of the text, and the icon's height. A text 500 high gets 360.
    m_textSize = {std::max(text.width, kMinBodyWidth - kTextLeft),
                  std::clamp(text.height, kIconSide, kMaxTextSize.height)};
    SetBodySize({kTextLeft + m_textSize.width, m_textSize.height});
}

Size CMessageBox::FillWindow(CFontCache& fonts) {
    RemoveFrame();
    FitText(fonts);
    return OuterSize();
}

Rect CMessageBox::Place(CWnd& owner) {
    // Place runs before this window is created, so the fonts come from the owner's root.
    FitText(owner.Root()->Fonts());
    return CDialog::Place(owner);
}

void CMessageBox::OnInitDialog() {
    Add(m_message, Rect::At({kTextLeft, 0}, m_textSize));
    const bool asksYesOrNo = m_content.buttons == MessageButtons::YesNo;
    const auto agree = [this] { OnOK(); };
    AddButton(asksYesOrNo ? "Yes" : "OK", agree, ButtonStyle::Default);
    if (m_content.buttons != MessageButtons::Ok) {
        AddButton(asksYesOrNo ? "No" : "Cancel", [this] { OnCancel(); });
    }
}

void CMessageBox::OnOK() {
    EndDialog(m_content.buttons == MessageButtons::YesNo ? DialogResult::Yes : DialogResult::Ok);
}

void CMessageBox::OnCancel() {
    switch (m_content.buttons) {
        case MessageButtons::Ok: EndDialog(DialogResult::Ok); break;
        case MessageButtons::OkCancel: EndDialog(DialogResult::Cancel); break;
        case MessageButtons::YesNo: EndDialog(DialogResult::No); break;
    }
}

void CMessageBox::OnPaint(CCanvas& canvas) {
    // The base paints first, so that the icon lies over it.
    CDialog::OnPaint(canvas);
    CCanvas icon = canvas.Within(Rect::At(BodyRect().TopLeft(), {kIconSide, kIconSide}));
    switch (m_content.icon) {
        case MessageIcon::Error: PaintErrorIcon(icon); break;
        case MessageIcon::Warning: PaintWarningIcon(icon); break;
        case MessageIcon::Question: PaintQuestionIcon(icon); break;
    }
}

void ShowMessageBox(CWnd& owner, MessageContent content, CDialog::Done done) {
    ShowDialog(owner, std::make_unique<CMessageBox>(std::move(content)), std::move(done));
}

}  // namespace tessavilan
