#pragma once

#include <vector>

#include "platform/window/geometry.h"

namespace tessavilan {

// The parts of a surface that need painting, as a short list of rectangles. The root's thread.
class CDamage {
public:
    void Add(Rect area);
    // Leaves it empty.
    std::vector<Rect> Take();

private:
    std::vector<Rect> m_areas;
};

}  // namespace tessavilan
