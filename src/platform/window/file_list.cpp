/*
 * Shows entries in rows of fixed height and lets the mouse and keys scroll, select and open them.
 * m_topRow and m_selection are the whole state of the view; the rectangles of rows, track and
 * thumb are worked out from them on demand. Scrolling goes through ScrollTo and selecting through
 * Select, which clamp their argument, so callers may pass rows out of range.
 */
#include "platform/window/file_list.h"

namespace tessavilan {
namespace {

constexpr int32_t kTrackWidth = 12;
constexpr int32_t kMinThumbHeight = 20;
constexpr int32_t kIconWidth = 24;
constexpr int32_t kRowsPerNotch = 3;

void PaintFolderIcon(CCanvas canvas) {
    constexpr Color kOutline = MakeColor(156, 120, 44);
    canvas.FillRounded({4, 3, 11, 8}, 1.5f, kOutline);
    canvas.ShadeRounded({4, 5, 19, 15}, 1.5f, MakeColor(250, 222, 140), MakeColor(228, 184, 84));
    canvas.FrameRounded({4, 5, 19, 15}, 1.5f, kOutline);
}

void PaintFileIcon(CCanvas canvas) {
    canvas.Fill({6, 2, 17, 16}, MakeColor(255, 255, 255));
    canvas.Frame({6, 2, 17, 16}, kEdgeColor);
    for (const int32_t y : {6, 9, 12}) {
        canvas.Fill({9, y, 14, y + 1}, kEdgeColor);
    }
}

}  // namespace

void CFileList::SetEntries(std::vector<FolderEntry> entries) {
    m_entries = std::move(entries);
    m_selection = -1;
    // Ends a drag of the thumb. The new list may need no scroll bar, and OnMouseMove would then
    // divide by a travel of 0.
    ReleaseCapture();
    ScrollTo(0);
}

// The pointer is good until SetEntries replaces the entries.
const FolderEntry* CFileList::Selection() const {
    return m_selection >= 0 ? &m_entries[static_cast<size_t>(m_selection)] : nullptr;
}

Rect CFileList::RowRect(int32_t row) const {
    const int32_t scrollBarRoom = LastTopRow() > 0 ? kTrackWidth + 1 : 0;
    return Rect::At({kBorder, kBorder + (row - m_topRow) * kRowHeight},
                    {Bounds().Width() - 2 * kBorder - scrollBarRoom, kRowHeight});
}

std::optional<int32_t> CFileList::RowAt(Point point) const {
    // The clamp keeps to the rows in view, and Contains then rejects points on the border, on the
    // scroll bar or below the last whole row.
    const int32_t row = m_topRow + std::clamp((point.y - kBorder) / kRowHeight, 0, PageRows() - 1);
    if (row < RowCount() && RowRect(row).Contains(point)) {
        return row;
    }
    return std::nullopt;
}

Rect CFileList::TrackRect() const {
    const Rect inner = ClientRect().Inflated(-kBorder, -kBorder);
    return LastTopRow() > 0 ? Rect{inner.right - kTrackWidth, inner.top, inner.right, inner.bottom} : Rect{};
}

Rect CFileList::ThumbRect() const {
    const Rect track = TrackRect();
    if (track.IsEmpty()) {
        return {};
    }
    // With 26 entries, 13 rows in view and a track of 234 pixels the thumb is 117 high, and at top
    // row 13 it starts 117 down, flush with the end. The empty track above rules out a LastTopRow
    // of 0.
    const int32_t height = std::max(track.Height() * PageRows() / RowCount(), kMinThumbHeight);
    return Rect::At({track.left, track.top + (track.Height() - height) * m_topRow / LastTopRow()},
                    {kTrackWidth, height});
}

void CFileList::ScrollTo(int32_t topRow) {
    m_topRow = std::clamp(topRow, 0, LastTopRow());
    Invalidate();
}

void CFileList::Select(int32_t row) {
    if (!m_entries.empty()) {
        m_selection = std::clamp(row, 0, RowCount() - 1);
        // Scrolls no further than needed: with 13 rows in view from row 0, selecting row 20 makes
        // row 8 the top one. Act comes last, as the action reads the new selection.
        ScrollTo(std::clamp(m_topRow, m_selection - PageRows() + 1, m_selection));
        Act();
    }
}

void CFileList::OnLButtonDown(const MouseEvent& event) {
    SetFocus();
    const Rect thumb = ThumbRect();
    // The thumb lies within the track, so it must be tested first.
    if (thumb.Contains(event.point)) {
        m_thumbGrip = event.point.y - thumb.top;
        SetCapture();
    } else if (TrackRect().Contains(event.point)) {
        ScrollTo(m_topRow + (event.point.y < thumb.top ? -PageRows() : PageRows()));
    } else if (const std::optional<int32_t> row = RowAt(event.point)) {
        Select(*row);
    }
}

void CFileList::OnLButtonDblClk(const MouseEvent& event) {
    // The first click has already selected the row. An empty optional equals no number, not even
    // -1, so a double click off the rows counts as another press, and quick clicks on the track
    // each turn a page.
    RowAt(event.point) == m_selection ? m_openAction() : OnLButtonDown(event);
}

void CFileList::OnMouseMove(const MouseEvent& event) {
    if (HasCapture()) {
        // The reverse of ThumbRect, rounded to the nearest row: with a travel of 117 and a last
        // top row of 13, position 60 gives (780 + 58) / 117 = 7.
        const int32_t travel = TrackRect().Height() - ThumbRect().Height();
        const int32_t position = std::clamp(event.point.y - m_thumbGrip - TrackRect().top, 0, travel);
        ScrollTo((position * LastTopRow() + travel / 2) / travel);
    }
}

bool CFileList::OnMouseWheel(const MouseEvent& /*event*/, int32_t delta) {
    ScrollTo(m_topRow - delta * kRowsPerNotch / kWheelNotch);
    return true;
}

bool CFileList::OnKeyDown(const KeyEvent& event) {
    switch (event.key) {
        // With nothing selected m_selection is -1, so Up and Down both select the first row.
        case Key::Up: Select(m_selection - 1); break;
        case Key::Down: Select(m_selection + 1); break;
        case Key::PageUp: Select(m_selection - PageRows()); break;
        case Key::PageDown: Select(m_selection + PageRows()); break;
        case Key::Home: Select(0); break;
        case Key::End: Select(RowCount() - 1); break;
        case Key::Enter: m_openAction(); break;
        default: return false;
    }
    return true;
}

void CFileList::OnPaint(CCanvas& canvas) {
    PaintWell(canvas, ClientRect(), true, HasFocus());
    for (int32_t row = m_topRow; row < std::min(m_topRow + PageRows(), RowCount()); ++row) {
        PaintRow(canvas, row);
    }
    canvas.FillRounded(TrackRect(), 3, kPanelLightColor);
    PaintFace(canvas, ThumbRect(), FaceState::Normal);
}

void CFileList::PaintRow(CCanvas& canvas, int32_t row) const {
    const FolderEntry& entry = m_entries[static_cast<size_t>(row)];
    const Rect area = RowRect(row);
    const bool selected = row == m_selection;
    if (selected) {
        canvas.FillRounded(area, 2, kAccentColor);
    }
    entry.isFolder ? PaintFolderIcon(canvas.Within(area)) : PaintFileIcon(canvas.Within(area));
    canvas.Text({area.left + kIconWidth, area.top, area.right, area.bottom}, entry.name, DialogFont(),
                selected ? kOnAccentColor : kTextColor, CStatic::kDefaultFormat);
}

}  // namespace tessavilan
