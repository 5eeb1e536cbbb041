/*
 * Lays out, paints and runs a modal dialog, framed or not. ShowDialog stores the callback and
 * hands the dialog to CModalStack; OnCreate lets the subclass add its widgets and then settles the
 * focus; EndDialog keeps the result that OnEnded passes to the callback. Positions derive from
 * m_body and m_framed through BodyRect, but a widget is placed when it is added, so both must be
 * final before the first Add.
 */
#include "platform/window/dialog.h"

#include "platform/window/root_wnd.h"

namespace tessavilan {
namespace {

constexpr int32_t kTitleHeight = 24;
constexpr int32_t kMargin = 14;
constexpr int32_t kButtonGap = 8;
constexpr int32_t kFooterPadding = 9;
constexpr int32_t kFooterHeight = kWidgetHeight + 2 * kFooterPadding;
constexpr float kCornerRadius = 5;

constexpr Color kTitleTopColor = MakeColor(70, 80, 138);
constexpr Color kTitleBottomColor = MakeColor(42, 44, 104);
constexpr Color kFooterColor = MakeColor(164, 175, 198);

}  // namespace

CDialog::CDialog(std::string_view title, Size body) : m_body(body) {
    SetText(title);
}

Rect CDialog::BodyRect() const {
    return Rect::At({kMargin, (m_framed ? kTitleHeight : 0) + kMargin}, m_body);
}

// A framed body of 200 by 50 gives a width of 14 + 200 + 14 = 228 and a height of 24 + 14 + 50 +
// 14 = 102, plus the footer.
Size CDialog::OuterSize() const {
    return {BodyRect().right + kMargin, BodyRect().bottom + kMargin + kFooterHeight};
}

Rect CDialog::Place(CWnd& owner) {
    const Rect area = owner.Root()->ClientRect();
    return area.Centered(OuterSize()).MovedInside(area);
}

bool CDialog::OnCreate() {
    SetDropShadow(m_framed);
    OnInitDialog();
    // Checked after OnInitDialog, so that a focus given there stays.
    if (std::none_of(Children().begin(), Children().end(),
                     [](const CWnd* child) { return child->HasFocus(); })) {
        MoveFocus(false);
    }
    return true;
}

void CDialog::EndDialog(DialogResult result) {
    m_result = result;
    End();
}

void CDialog::OnEnded() {
    // Empty when ShowDialog was called without a callback.
    if (m_done) {
        m_done(m_result);
    }
}

void CDialog::Add(CWnd& widget, const Rect& area, int32_t id) {
    widget.Create(*this, area.Moved(BodyRect().TopLeft()), id);
}

void CDialog::AddLabel(std::string_view text, const Rect& area) {
    CStatic& label = *m_labels.emplace_back(std::make_unique<CStatic>());
    label.SetText(text);
    Add(label, area);
}

CButton& CDialog::AddButton(std::string_view text, std::function<void()> action, ButtonStyle style) {
    // The newest button takes the rightmost place and pushes the others left by one pitch: after
    // OK and Cancel, OK starts 152 pixels from the body's right edge and Cancel 72.
    for (const auto& earlier : m_buttons) {
        earlier->SetBounds(earlier->Bounds().Moved({-kButtonPitch, 0}));
    }
    CButton& button = *m_buttons.emplace_back(std::make_unique<CButton>(text, style));
    button.SetAction(std::move(action));
    const Size size{kButtonPitch - kButtonGap, kWidgetHeight};
    // Relative to the body like any widget, yet below it: past the bottom margin and the footer's
    // padding.
    Add(button, Rect::At({m_body.width - size.width, m_body.height + kMargin + kFooterPadding}, size));
    return button;
}

void CDialog::AddOkCancel() {
    const auto accept = [this] { OnOK(); };
    const auto cancel = [this] { OnCancel(); };
    AddButton("OK", accept, ButtonStyle::Default);
    AddButton("Cancel", cancel);
}

void CDialog::MoveFocus(bool backward) {
    std::vector<CWidget*> stops;
    for (CWnd* child : Children()) {
        auto* const widget = dynamic_cast<CWidget*>(child);
        if (widget != nullptr && widget->IsEnabled() && widget->IsVisible()) {
            stops.push_back(widget);
        }
    }
    if (backward) {
        // Reversed, the same forward search finds the previous stop. With A, B, C and the focus on
        // A, the order C, B, A runs out after A and wraps to C.
        std::reverse(stops.begin(), stops.end());
    }
    auto stop =
        std::find_if(stops.begin(), stops.end(), [](const CWidget* widget) { return widget->HasFocus(); });
    // The first test keeps the end iterator from being advanced when no stop has the focus.
    if (stop == stops.end() || ++stop == stops.end()) {
        stop = stops.begin();
    }
    if (stop != stops.end()) {
        (*stop)->TabInto();
    }
}

bool CDialog::OnKeyDown(const KeyEvent& event) {
    switch (event.key) {
        case Key::Enter: OnOK(); break;
        case Key::Escape: OnCancel(); break;
        case Key::Tab: MoveFocus(event.shift); break;
        default: return false;
    }
    return true;
}

void CDialog::OnLButtonDown(const MouseEvent& event) {
    if (m_framed) {
        BeginMove(event);
    }
}

void CDialog::OnPaint(CCanvas& canvas) {
    const Rect client = ClientRect();
    const float radius = m_framed ? kCornerRadius : 0;
    const Rect title{0, 0, client.right, m_framed ? kTitleHeight : 0};
    const Rect footer{0, client.bottom - kFooterHeight, client.right, client.bottom};

    canvas.Fill({0, title.bottom, client.right, footer.top}, kPanelColor);
    // The whole dialog's shape, cut to the footer, so only the bottom corners come out round.
    canvas.ClippedTo(footer).FillRounded(client, radius, kFooterColor);
    canvas.Fill({0, footer.top, client.right, footer.top + 1}, Blend(kFooterColor, kEdgeColor, 70));
    if (m_framed) {
        // Reaches one corner radius below the title bar, where the clip cuts its lower round
        // corners off and leaves a straight edge.
        const Rect shade{0, 0, client.right, title.bottom + static_cast<int32_t>(kCornerRadius)};
        canvas.ClippedTo(title).ShadeRounded(shade, radius, kTitleTopColor, kTitleBottomColor);
        canvas.Text(title.Inflated(-kMargin, 0), Text(), DialogFont(kBoldWeight), kOnAccentColor,
                    CStatic::kDefaultFormat);
        canvas.FrameRounded(client, radius, kTitleBottomColor);
    }
}

void ShowDialog(CWnd& owner, std::unique_ptr<CDialog> dialog, CDialog::Done done) {
    // Must come before the move, which leaves `dialog` null.
    dialog->m_done = std::move(done);
    CModalStack::Open(owner, std::move(dialog));
}

}  // namespace tessavilan
