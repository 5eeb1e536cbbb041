#pragma once

#include <algorithm>
#include <cstdint>

namespace tessavilan {

struct Point {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr bool operator==(const Point&) const = default;
};

struct Size {
    int32_t width = 0;
    int32_t height = 0;

    constexpr bool operator==(const Size&) const = default;
};

// Half-open: the column `right` and the row `bottom` lie outside.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    static constexpr Rect At(Point origin, Size size) {
        return {origin.x, origin.y, origin.x + size.width, origin.y + size.height};
    }

    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    constexpr Size GetSize() const { return {Width(), Height()}; }
    constexpr Point TopLeft() const { return {left, top}; }
    constexpr Point Center() const { return {left + Width() / 2, top + Height() / 2}; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }

    constexpr bool Contains(Point point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    constexpr Rect Moved(Point by) const { return At(TopLeft() + by, GetSize()); }

    // Negative amounts shrink it.
    constexpr Rect Inflated(int32_t dx, int32_t dy) const {
        return {left - dx, top - dy, right + dx, bottom + dy};
    }

    constexpr Rect Intersection(const Rect& other) const {
        const Rect common{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                          std::min(bottom, other.bottom)};
        return common.IsEmpty() ? Rect{} : common;
    }

    // The smallest rectangle around both.
    constexpr Rect Union(const Rect& other) const {
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    // Moved as little as needed to lie within `area`; when it is too large, its top left corner stays within.
    constexpr Rect MovedInside(const Rect& area) const {
        return At({std::max(area.left, std::min(left, area.right - Width())),
                   std::max(area.top, std::min(top, area.bottom - Height()))},
                  GetSize());
    }

    // A rectangle of the given size with the same centre.
    constexpr Rect Centered(Size size) const {
        return At({left + (Width() - size.width) / 2, top + (Height() - size.height) / 2}, size);
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace tessavilan
