#pragma once

#include <optional>
#include <span>

#include "platform/window/geometry.h"

namespace tessavilan {

// The index of the first rectangle that holds the point.
constexpr std::optional<int> FindRectAt(std::span<const Rect> rects, Point point) {
    for (size_t index = 0; index < rects.size(); ++index) {
        if (rects[index].Contains(point)) {
            return static_cast<int>(index);
        }
    }
    return std::nullopt;
}

}  // namespace tessavilan
