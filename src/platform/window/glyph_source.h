#pragma once

#include <memory>
#include <vector>

#include "platform/window/font.h"
#include "platform/window/geometry.h"

namespace tessavilan {

struct Glyph {
    Rect box;  // relative to the pen on the baseline
    int32_t advance = 0;
    std::vector<uint8_t> coverage;  // an opacity for each pixel of the box, top row first
};

struct FontMetrics {
    int32_t ascent = 0;
    int32_t descent = 0;

    int32_t LineHeight() const { return ascent + descent; }
};

// The system's rasteriser. One thread at a time; two sources share nothing.
class CGlyphSource {
public:
    virtual ~CGlyphSource() = default;

    virtual FontMetrics Metrics(const Font& font) = 0;
    // From another face if the font lacks the character; blank on a system without fonts.
    virtual Glyph Rasterize(const Font& font, char32_t character) = 0;
};

// Provided by each system's folder. Never null.
std::unique_ptr<CGlyphSource> OpenGlyphSource();

}  // namespace tessavilan
