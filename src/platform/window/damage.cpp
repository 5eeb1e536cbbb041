#include "platform/window/damage.h"

#include <utility>

namespace tessavilan {
namespace {

// Beyond this, one large rectangle is cheaper than walking the windows for each small one.
constexpr size_t kMaxAreas = 96;

int32_t PixelCount(const Rect& area) {
    return area.Width() * area.Height();
}

}  // namespace

void CDamage::Add(Rect area) {
    if (area.IsEmpty()) {
        return;
    }
    const bool full = m_areas.size() == kMaxAreas;
    const auto worthMerging = [&](const Rect& other) {
        return full || PixelCount(area.Union(other)) <= PixelCount(area) + PixelCount(other);
    };
    for (auto other = m_areas.begin(); other != m_areas.end();) {
        if (worthMerging(*other)) {
            area = area.Union(*other);
            m_areas.erase(other);
            other = m_areas.begin();  // now larger, it may swallow one that it did not before
        } else {
            ++other;
        }
    }
    m_areas.push_back(area);
}

std::vector<Rect> CDamage::Take() {
    return std::exchange(m_areas, {});
}

}  // namespace tessavilan
