#pragma once

#include <optional>
#include <vector>

#include "platform/window/menu.h"
#include "platform/window/wnd.h"

namespace tessavilan {

// One level of an open menu: lays its items out in columns and paints them. The root's thread.
class CMenuPane final : public CWnd {
public:
    // The rim between the border and the items.
    static constexpr int32_t kPadding = 3;

    // Fits into `room`: a column that is too long continues in another, and texts that are too wide are cut.
    CMenuPane(const CMenu& menu, CFontCache& fonts, Size room, int32_t minWidth);

    const std::vector<MenuItem>& Items() const { return m_menu.Items(); }
    Size GetSize() const { return m_size; }
    // Both in the root's coordinates. Separators are never found.
    Rect ItemRect(size_t index) const { return m_itemRects[index].Moved(Bounds().TopLeft()); }
    std::optional<size_t> ItemAt(Point point) const;

    std::optional<size_t> Highlight() const { return m_highlight; }
    void SetHighlight(std::optional<size_t> index);
    // To the next (1) or previous (-1) item, round the ends.
    void StepHighlight(int32_t direction);
    // To the same row of the next or previous column; false when there is none.
    bool StepColumn(int32_t direction);

private:
    void OnPaint(CCanvas& canvas) override;
    void PaintItem(CCanvas& canvas, size_t index) const;

    const CMenu& m_menu;
    std::vector<Rect> m_itemRects;
    Size m_size;
    std::optional<size_t> m_highlight;
};

}  // namespace tessavilan
