#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/window/widgets.h"

namespace tessavilan {

struct FolderEntry {
    std::string name;
    bool isFolder = false;
};

// The scrolling list of the file dialog. Its action follows each change of the selection. The root's thread.
class CFileList final : public CWidget {
public:
    static constexpr int32_t kRowHeight = 18;

    static constexpr int32_t HeightFor(int32_t rows) { return rows * kRowHeight + 2 * kBorder; }

    // Scrolls to the top, with nothing selected.
    void SetEntries(std::vector<FolderEntry> entries);
    const std::vector<FolderEntry>& Entries() const { return m_entries; }
    // Null for none.
    const FolderEntry* Selection() const;
    // Called for a double click on the selected entry, or Enter.
    void SetOpenAction(std::function<void()> action) { m_openAction = std::move(action); }

    void OnLButtonDown(const MouseEvent& event) override;
    void OnLButtonUp(const MouseEvent& /*event*/) override { ReleaseCapture(); }
    void OnLButtonDblClk(const MouseEvent& event) override;
    void OnMouseMove(const MouseEvent& event) override;
    bool OnMouseWheel(const MouseEvent& event, int32_t delta) override;

private:
    static constexpr int32_t kBorder = 3;

    bool OnKeyDown(const KeyEvent& event) override;
    void OnPaint(CCanvas& canvas) override;
    void PaintRow(CCanvas& canvas, int32_t row) const;

    int32_t RowCount() const { return static_cast<int32_t>(m_entries.size()); }
    int32_t PageRows() const { return (Bounds().Height() - 2 * kBorder) / kRowHeight; }
    int32_t LastTopRow() const { return std::max(RowCount() - PageRows(), 0); }
    Rect RowRect(int32_t row) const;
    std::optional<int32_t> RowAt(Point point) const;
    // Both empty while every row is in view.
    Rect TrackRect() const;
    Rect ThumbRect() const;
    void ScrollTo(int32_t topRow);
    void Select(int32_t row);

    std::vector<FolderEntry> m_entries;
    int32_t m_selection = -1;
    int32_t m_topRow = 0;
    int32_t m_thumbGrip = 0;  // from the top of the thumb to the mouse, during a drag
    std::function<void()> m_openAction;
};

}  // namespace tessavilan
