#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/window/color.h"
#include "platform/window/geometry.h"

namespace tessavilan {

// A picture of 0x00RRGGBB pixels, top row first, with no padding between rows.
// Any number of threads may read one that nobody writes.
class CBitmap {
public:
    CBitmap() = default;
    explicit CBitmap(Size size, Color fill = 0)
        : m_size(size), m_pixels(static_cast<size_t>(size.width) * static_cast<size_t>(size.height), fill) {}

    int32_t Width() const { return m_size.width; }
    int32_t Height() const { return m_size.height; }
    Size GetSize() const { return m_size; }
    Rect Bounds() const { return Rect::At({}, m_size); }

    std::span<Color> Pixels() { return m_pixels; }
    std::span<const Color> Pixels() const { return m_pixels; }

    // The point must lie within Bounds().
    Color& At(Point point) { return m_pixels[IndexOf(point)]; }
    const Color& At(Point point) const { return m_pixels[IndexOf(point)]; }

    bool operator==(const CBitmap&) const = default;

private:
    size_t IndexOf(Point point) const { return static_cast<size_t>(point.y * m_size.width + point.x); }

    Size m_size;
    std::vector<Color> m_pixels;
};

}  // namespace tessavilan
