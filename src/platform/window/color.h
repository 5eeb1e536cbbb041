#pragma once

#include <cstdint>

namespace tessavilan {

// A colour or a pixel: 0x00RRGGBB.
using Color = uint32_t;

constexpr uint8_t kOpaque = 255;

constexpr Color MakeColor(uint8_t red, uint8_t green, uint8_t blue) {
    return Color{red} << 16 | Color{green} << 8 | Color{blue};
}

// `over` laid on `under`, with an opacity from 0 to kOpaque.
constexpr Color Blend(Color under, Color over, uint8_t opacity) {
    Color result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t sum = (under >> shift & 0xFF) * (kOpaque - opacity) + (over >> shift & 0xFF) * opacity;
        result |= (sum + kOpaque / 2) / kOpaque << shift;
    }
    return result;
}

}  // namespace tessavilan
