/*
 * Implements the label, button, combo box and progress bar of dialogs. Input handlers change a
 * widget's state and invalidate it, and OnPaint later draws from that state with the theme's
 * functions. Changes made by the user end in Act, which runs the action if one is set; SetChecked
 * and Select, which programs call, leave it alone. The combo box shows its list as a menu and
 * feeds the answer to Choose, as the wheel and the arrow keys do.
 */
#include "platform/window/widgets.h"

#include "platform/window/menu.h"

namespace tessavilan {
namespace {

constexpr TextFormat kCentered{HAlign::Center, VAlign::Center, Overflow::Ellipsis};
constexpr int32_t kTextInset = 6;
constexpr int32_t kCheckBoxSide = 14;
constexpr int32_t kDropArrowWidth = 18;

bool IsSpaceBar(const KeyEvent& event) {
    return event.key == Key::Character && event.character == U' ';
}

}  // namespace

void CWidget::Act() const {
    if (m_action) {
        m_action();
    }
}

CStatic::CStatic(TextFormat format, Font font) : m_format(format), m_font(std::move(font)) {}

void CStatic::OnPaint(CCanvas& canvas) {
    canvas.Text(ClientRect(), Text(), m_font, kTextColor, m_format);
}

CButton::CButton(std::string_view text, ButtonStyle style) : m_style(style) {
    SetText(text);
}

void CButton::SetChecked(bool checked) {
    m_checked = checked;
    Invalidate();
}

void CButton::OnLButtonDown(const MouseEvent& /*event*/) {
    SetFocus();
    // With the capture the release arrives here even if the mouse has left the button by then. The
    // click itself waits for that release.
    SetCapture();
    m_underMouse = true;
    Invalidate();
}

void CButton::OnLButtonUp(const MouseEvent& event) {
    // Without the capture the press began elsewhere or was taken away, so the release counts for
    // nothing.
    if (HasCapture()) {
        ReleaseCapture();
        Invalidate();
        if (ClientRect().Contains(event.point)) {
            Click();
        }
    }
}

void CButton::OnMouseMove(const MouseEvent& event) {
    SetUnderMouse(ClientRect().Contains(event.point));
}

bool CButton::OnKeyDown(const KeyEvent& event) {
    // Enter presses only the styles that do not toggle; on a latch or check box it is reported as
    // not handled.
    const bool presses = IsSpaceBar(event) || (event.key == Key::Enter && !Toggles());
    if (presses) {
        Click();
    }
    return presses;
}

void CButton::Click() {
    if (Toggles()) {
        // The state changes before the action runs, so the action reads the new one from
        // IsChecked.
        SetChecked(!m_checked);
    }
    Act();
}

void CButton::SetUnderMouse(bool underMouse) {
    if (underMouse != m_underMouse) {
        m_underMouse = underMouse;
        Invalidate();
    }
}

void CButton::OnPaint(CCanvas& canvas) {
    if (m_style == ButtonStyle::CheckBox) {
        PaintCheckBox(canvas);
        return;
    }
    // Dragging off a held button raises it again, which shows that letting go there will not
    // click. A checked latch stays down regardless.
    const bool down = m_checked || (HasCapture() && m_underMouse);
    PaintFace(canvas, ClientRect(),
              !IsEnabled()   ? FaceState::Disabled
              : down         ? FaceState::Pressed
              : m_underMouse ? FaceState::UnderMouse
                             : FaceState::Normal);
    if (HasFocus()) {
        PaintFocusRing(canvas, ClientRect());
    }
    const Font font = DialogFont(m_style == ButtonStyle::Default ? kBoldWeight : kNormalWeight);
    canvas.Text(ClientRect().Moved({0, down ? 1 : 0}), Text(), font, TextColor(), kCentered);
}

void CButton::PaintCheckBox(CCanvas& canvas) const {
    const Rect client = ClientRect();
    // The strip is as wide as the box and as tall as the widget, so centring shifts the box only
    // vertically: at a height of 22 it leaves 4 pixels above and below.
    const Rect box = Rect{0, 0, kCheckBoxSide, client.bottom}.Centered({kCheckBoxSide, kCheckBoxSide});
    PaintWell(canvas, box, IsEnabled(), HasFocus());
    if (m_checked) {
        PaintCheckMark(canvas, box, TextColor());
    }
    canvas.Text({box.right + kTextInset, 0, client.right, client.bottom}, Text(), DialogFont(), TextColor(),
                CStatic::kDefaultFormat);
}

void CComboBox::SetItems(std::vector<std::string> items) {
    m_items = std::move(items);
    Select(0);
}

void CComboBox::Select(int32_t index) {
    // Callers may step past either end: Up on the first item asks for -1, and the selection stays.
    if (index >= 0 && index < static_cast<int32_t>(m_items.size())) {
        m_selection = index;
        SetText(m_items[static_cast<size_t>(index)]);
    }
}

void CComboBox::Choose(int32_t index) {
    const int32_t previous = m_selection;
    Select(index);
    // Picking the current item again, or stepping past an end, changes nothing and so runs no
    // action.
    if (m_selection != previous) {
        Act();
    }
}

void CComboBox::DropDown() {
    CMenu list;
    for (const std::string& item : m_items) {
        // The number of items so far serves as the identifier, 0 for the first, so what the menu
        // answers is an index into m_items.
        list.Add(static_cast<int32_t>(list.Items().size()), item);
    }
    list.CheckOnly(m_selection);
    // An empty answer becomes the current selection, which Choose treats as no change.
    list.DropDown(*this, [this](std::optional<int32_t> index) { Choose(index.value_or(m_selection)); });
}

void CComboBox::OnLButtonDown(const MouseEvent& /*event*/) {
    SetFocus();
    DropDown();
}

bool CComboBox::OnMouseWheel(const MouseEvent& /*event*/, int32_t delta) {
    // One step for each event, however large the delta; a positive one moves towards the start of
    // the list.
    Choose(m_selection + (delta > 0 ? -1 : 1));
    return true;
}

bool CComboBox::OnKeyDown(const KeyEvent& event) {
    if (event.key == Key::Up || event.key == Key::Down) {
        Choose(m_selection + (event.key == Key::Up ? -1 : 1));
    } else if (IsSpaceBar(event)) {
        DropDown();
    } else {
        return false;
    }
    return true;
}

void CComboBox::OnPaint(CCanvas& canvas) {
    const Rect client = ClientRect();
    const Rect arrow{client.right - kDropArrowWidth, 0, client.right, client.bottom};
    // Drawn as unfocused, because the arrow's face comes on top and would cover the right side of
    // the ring. The ring follows once both are there.
    PaintWell(canvas, client, IsEnabled(), false);
    PaintFace(canvas, arrow, IsEnabled() ? FaceState::Normal : FaceState::Disabled);
    PaintArrow(canvas, arrow, Direction::Down, TextColor());
    if (HasFocus()) {
        PaintFocusRing(canvas, client);
    }
    canvas.Text({kTextInset, 0, arrow.left, client.bottom}, Text(), DialogFont(), TextColor(),
                CStatic::kDefaultFormat);
}

void CProgressCtrl::SetLimit(int32_t limit) {
    m_limit = limit;
    Invalidate();
}

void CProgressCtrl::SetPosition(int32_t position) {
    m_position = position;
    Invalidate();
}

void CProgressCtrl::SetColors(Color bar, Color background) {
    m_bar = bar;
    m_background = background;
    Invalidate();
}

void CProgressCtrl::OnPaint(CCanvas& canvas) {
    constexpr float kRadius = 2;
    canvas.FillRounded(ClientRect(), kRadius, m_background);
    canvas.FrameRounded(ClientRect(), kRadius, kEdgeColor);
    if (m_limit > 0) {
        Rect bar = ClientRect().Inflated(-1, -1);
        // The product is taken in 64 bits, so a large position cannot overflow it. It rounds down:
        // position 1 of 3 in a width of 200 fills 66 pixels, and the bar is full only at the
        // limit.
        bar.right = bar.left +
                    static_cast<int32_t>(int64_t{bar.Width()} * std::clamp(m_position, 0, m_limit) / m_limit);
        canvas.Fill(bar, m_bar);
    }
}

}  // namespace tessavilan
