/*
 * Shows the tone names of one bank in a grid and frames the tone that the panel's part plays.
 * Update fetches the names and finds the framed cell, and Draw works from those stored results. A
 * click changes no tone itself: it posts the address to the panel, which unpacks it with
 * SelectedTone.
 */
#include "controls/patch_list.h"

#include "controls/panel_base.h"
#include "params/synth_access.h"

namespace tessavilan {
namespace {

constexpr Point kTextInset{5, 1};
constexpr char kNoTone[] = "- - -";

}  // namespace

CTextGrid::CTextGrid(const ListDesc& desc)
    : m_desc(desc), m_font(desc.font), m_texts(static_cast<size_t>(desc.rows * desc.columns)) {}

Rect CTextGrid::CellRect(int cell) const {
    // Cells run down each column first: with 16 rows, cell 18 lies in column 1, row 2.
    return Rect::At({cell / m_desc.rows * m_desc.cellWidth, cell % m_desc.rows * m_desc.cellHeight},
                    {m_desc.cellWidth, m_desc.cellHeight});
}

std::optional<int> CTextGrid::HitTest(Point point) const {
    for (int cell = 0; cell < CellCount(); ++cell) {
        if (CellRect(cell).Contains(point)) {
            return cell;
        }
    }
    return std::nullopt;
}

void CTextGrid::Draw(CCanvas& canvas) {
    for (int cell = 0; cell < CellCount(); ++cell) {
        Rect area = CellRect(cell);
        area.left += kTextInset.x;
        area.top += kTextInset.y;
        m_font.DrawText(canvas, area, GetAt(cell), {HAlign::Left, VAlign::Top, Overflow::Ellipsis});
    }
}

CPatchList::CPatchList(const LayoutItem& item)
    : CSkinWnd(item), m_desc(ListDescOf(item.type)), m_grid(m_desc) {}

void CPatchList::SetBank(int bankMsb, int bankLsb) {
    m_bank = Bank{bankMsb, bankLsb};
    Update();
}

void CPatchList::Update() {
    if (!m_bank) {
        return;
    }
    const ToneAddress playing = GetPartTone(Access(), GetPanel().GetPart());
    // Cleared first, because the playing tone may belong to another bank, and then no cell may
    // keep a frame.
    m_framedCell.reset();
    for (int program = 0; program < m_grid.CellCount(); ++program) {
        // The cell index is the program number. A tone without a name still takes its cell, so
        // later programs do not move up.
        const std::string name = Access().GetToneName(m_bank->msb, m_bank->lsb, program).value_or("");
        m_grid.SetAt(program, name.empty() ? kNoTone : name);
        if (playing == ToneAddress{m_bank->msb, m_bank->lsb, program}) {
            m_framedCell = program;
        }
    }
    Invalidate();
}

void CPatchList::Draw(CCanvas& canvas) {
    m_grid.Draw(canvas);
    if (m_framedCell) {
        canvas.Frame(m_grid.CellRect(*m_framedCell), m_desc.outlineColour, m_desc.outlineWidth);
    }
}

void CPatchList::OnLButtonDown(const MouseEvent& event) {
    const std::optional<int> cell = m_grid.HitTest(event.point);
    if (cell && m_bank) {
        // MSB 1, LSB 2 and program 3 give 0x01020300; the lowest byte stays zero.
        const int32_t tone = m_bank->msb << 24 | m_bank->lsb << 16 | *cell << 8;
        GetPanel().Post({WM_TONE_SELECTED, WithKey(GetResolvedCode(), 0), tone});
    }
}

void CPatchList::OnLButtonDblClk(const MouseEvent& event) {
    // Posts the tone ahead of the Ok command, so that the panel has the choice before it is
    // confirmed.
    OnLButtonDown(event);
    GetPanel().Post({WM_PANEL_NOTIFY, MakeCommandId(EditorCommand::Ok), 0});
}

ToneAddress CPatchList::SelectedTone(const Message& message) {
    // The masks cut off higher bytes, and also the sign bits that the shift brings in when the MSB
    // is 128 or more.
    return {message.lParam >> 24 & 0xFF, message.lParam >> 16 & 0xFF, message.lParam >> 8 & 0xFF};
}

}  // namespace tessavilan
