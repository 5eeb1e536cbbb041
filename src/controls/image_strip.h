#pragma once

#include "controls/bitmap_cache.h"
#include "controls/descriptors.h"

namespace tessavilan {

// The frames of a knob, button, lamp or selector. A frame number outside the strip means the nearest frame.
// One thread at a time.
class CImageStrip {
public:
    explicit CImageStrip(const ImageDesc& desc) : m_desc(desc), m_bitmap(desc.bitmap) {}

    int FrameCount() const { return m_desc.frameCount; }
    Size FrameSize() const { return {m_desc.width, m_desc.height}; }

    void DrawFrame(CCanvas& canvas, int frame, Point to = {}) {
        m_bitmap.BlitBitmapRect(canvas, to, FrameRect(frame));
    }

    void DrawFrameTransparent(CCanvas& canvas, int frame, Point to = {}) {
        m_bitmap.BlitBitmapMasked(canvas, to, FrameRect(frame), m_desc.maskColour);
    }

private:
    Rect FrameRect(int frame) const {
        return Rect::At({std::clamp(frame, 0, FrameCount() - 1) * m_desc.width, 0}, FrameSize());
    }

    ImageDesc m_desc;
    CCachedBitmap m_bitmap;
};

}  // namespace tessavilan
