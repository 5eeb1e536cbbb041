#include "platform/window/menu_pane.h"

#include <cstdlib>

#include "platform/window/font_cache.h"
#include "platform/window/theme.h"

namespace tessavilan {
namespace {

constexpr int32_t kItemHeight = 17;
constexpr int32_t kSeparatorHeight = 7;
constexpr int32_t kCheckWidth = 18;  // left of the text
constexpr int32_t kArrowWidth = 18;  // right of it
constexpr int32_t kColumnGap = 5;
constexpr float kCornerRadius = 3;

constexpr Color kMenuColor = MakeColor(222, 228, 240);
constexpr Color kRuleColor = Blend(kMenuColor, kEdgeColor, 110);

struct Column {
    size_t end = 0;  // the index after its last item
    Size size;
};

int32_t HeightOf(const MenuItem& item) {
    return item.kind == MenuItemKind::Separator ? kSeparatorHeight : kItemHeight;
}

std::vector<Column> SplitIntoColumns(const std::vector<MenuItem>& items, CTypesetter& typesetter,
                                     int32_t maxHeight) {
    std::vector<Column> columns(1);
    for (size_t index = 0; index < items.size(); ++index) {
        const MenuItem& item = items[index];
        if (index > 0 && (item.startsColumn || columns.back().size.height + HeightOf(item) > maxHeight)) {
            columns.emplace_back();
        }
        Column& column = columns.back();
        column.end = index + 1;
        column.size.height += HeightOf(item);
        column.size.width =
            std::max(column.size.width, kCheckWidth + typesetter.Measure(item.text).width + kArrowWidth);
    }
    return columns;
}

}  // namespace

CMenuPane::CMenuPane(const CMenu& menu, CFontCache& fonts, Size room, int32_t minWidth) : m_menu(menu) {
    const std::vector<Column> columns =
        SplitIntoColumns(Items(), fonts.For(DialogFont()), room.height - 2 * kPadding);
    const auto columnCount = static_cast<int32_t>(columns.size());
    const int32_t maxWidth = (room.width - 2 * kPadding + kColumnGap) / columnCount - kColumnGap;

    int32_t left = kPadding;
    for (const Column& column : columns) {
        const int32_t width = std::min(std::max(column.size.width, minWidth - 2 * kPadding), maxWidth);
        for (int32_t top = kPadding; m_itemRects.size() < column.end; top = m_itemRects.back().bottom) {
            m_itemRects.push_back(Rect::At({left, top}, {width, HeightOf(Items()[m_itemRects.size()])}));
        }
        m_size = {left + width + kPadding, std::max(m_size.height, column.size.height + 2 * kPadding)};
        left += width + kColumnGap;
    }
    SetDropShadow(true);
}

std::optional<size_t> CMenuPane::ItemAt(Point point) const {
    for (size_t index = 0; index < Items().size(); ++index) {
        if (Items()[index].kind != MenuItemKind::Separator && ItemRect(index).Contains(point)) {
            return index;
        }
    }
    return std::nullopt;
}

void CMenuPane::SetHighlight(std::optional<size_t> index) {
    if (index == m_highlight) {
        return;
    }
    for (const std::optional<size_t>& changed : {m_highlight, index}) {
        if (changed) {
            Invalidate(m_itemRects[*changed]);
        }
    }
    m_highlight = index;
}

void CMenuPane::StepHighlight(int32_t direction) {
    const size_t count = Items().size();
    size_t index = m_highlight.value_or(direction > 0 ? count - 1 : 0);
    for (size_t tried = 0; tried < count; ++tried) {
        index = (direction > 0 ? index + 1 : index + count - 1) % count;
        if (Items()[index].kind != MenuItemKind::Separator) {
            SetHighlight(index);
            return;
        }
    }
}

bool CMenuPane::StepColumn(int32_t direction) {
    if (!m_highlight) {
        return false;
    }
    const Rect from = m_itemRects[*m_highlight];
    const int32_t x = direction > 0 ? from.right + kColumnGap : from.left - kColumnGap - 1;
    const auto rowsAway = [&](size_t index) { return std::abs(m_itemRects[index].top - from.top); };
    std::optional<size_t> nearest;
    for (size_t index = 0; index < Items().size(); ++index) {
        const bool inColumn = x >= m_itemRects[index].left && x < m_itemRects[index].right;
        if (inColumn && Items()[index].kind != MenuItemKind::Separator &&
            (!nearest || rowsAway(index) < rowsAway(*nearest))) {
            nearest = index;
        }
    }
    if (nearest) {
        SetHighlight(nearest);
    }
    return nearest.has_value();
}

void CMenuPane::OnPaint(CCanvas& canvas) {
    canvas.FillRounded(ClientRect(), kCornerRadius, kMenuColor);
    canvas.FrameRounded(ClientRect(), kCornerRadius, kEdgeColor);
    for (size_t index = 0; index < Items().size(); ++index) {
        const Rect& area = m_itemRects[index];
        if (index > 0 && area.top == kPadding) {
            const int32_t x = area.left - kColumnGap / 2 - 1;
            canvas.Fill({x, kPadding, x + 1, m_size.height - kPadding}, kRuleColor);
        }
        PaintItem(canvas, index);
    }
}

void CMenuPane::PaintItem(CCanvas& canvas, size_t index) const {
    const MenuItem& item = Items()[index];
    const Rect& area = m_itemRects[index];
    if (item.kind == MenuItemKind::Separator) {
        canvas.Fill(area.Centered({area.Width() - 2 * kPadding, 1}), kRuleColor);
        return;
    }
    const bool highlighted = index == m_highlight;
    const Color ink = highlighted ? kOnAccentColor : kTextColor;
    if (highlighted) {
        canvas.FillRounded(area, kCornerRadius - 1, kAccentColor);
    }
    const Rect text{area.left + kCheckWidth, area.top, area.right - kArrowWidth, area.bottom};
    canvas.Text(text, item.text, DialogFont(), ink, {HAlign::Left, VAlign::Center, Overflow::Ellipsis});
    if (item.checked) {
        PaintCheckMark(canvas, {area.left, area.top, text.left, area.bottom}, ink);
    }
    if (item.kind == MenuItemKind::SubMenu) {
        PaintArrow(canvas, {text.right, area.top, area.right, area.bottom}, Direction::Right, ink);
    }
}

}  // namespace tessavilan
