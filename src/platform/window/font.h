#pragma once

#include <cstdint>
#include <string>

namespace tessavilan {

constexpr int32_t kNormalWeight = 400;
constexpr int32_t kBoldWeight = 700;

// Describes a font. It holds no resource: each root window finds the nearest installed face when it first
// draws with it.
struct Font {
    std::string face;
    int32_t height = 0;              // pixels: negative for the em size, positive for the height of a line
    int32_t width = 0;               // average character width in pixels; 0 keeps the face's proportions
    int32_t weight = kNormalWeight;  // 600 and above is bold

    bool operator==(const Font&) const = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// What becomes of a line that is wider than its rectangle.
enum class Overflow { Clip, Ellipsis, Wrap };

struct TextFormat {
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Top;
    Overflow overflow = Overflow::Clip;
};

}  // namespace tessavilan
