/*
 * Collects finished bitmaps by id and turns them into one resource pack. AddMasked and AddOpaque
 * differ only in the colour they give to pixels that were not painted; both go through Add, which
 * paints a strip frame by frame and stores it. BuildPack encodes what is stored when it is called,
 * so all drawing has to come first.
 */
#include "skin.h"

#include "controls/pixel_coding.h"
#include "platform/resource_pack.h"

namespace tessavilan {

void CSkin::AddMasked(const ImageDesc& strip, Color backdrop, const FramePainter& paint) {
    Add(strip, backdrop, strip.maskColour, paint);
}

void CSkin::AddOpaque(const ImageDesc& strip, Color backdrop, const FramePainter& paint) {
    Add(strip, backdrop, backdrop, paint);
}

void CSkin::Add(const ImageDesc& strip, Color backdrop, Color untouched, const FramePainter& paint) {
    CBitmap bitmap({strip.frameCount * strip.width, strip.height});
    for (int frame = 0; frame < strip.frameCount; ++frame) {
        // A new painter for each frame, so nothing painted in one can show in the next. Frames lie
        // side by side: with a width of 20, frame 3 starts at x = 60.
        CPainter painter({strip.width, strip.height}, m_artwork, m_typefaces);
        paint(painter, frame);
        painter.CopyTo(bitmap, {frame * strip.width, 0}, backdrop, untouched);
    }
    // emplace keeps the first bitmap of an id, so a second one is reported instead of being
    // dropped unnoticed.
    if (!m_bitmaps.emplace(strip.bitmap, std::move(bitmap)).second) {
        FailSkin("bitmap " + std::to_string(static_cast<int>(strip.bitmap)) + " is drawn twice");
    }
}

std::vector<uint8_t> CSkin::BuildPack() const {
    std::map<int, std::vector<uint8_t>> resources;
    for (const auto& [id, bitmap] : m_bitmaps) {
        resources[static_cast<int>(id)] = EncodePixels(bitmap);
    }
    return BuildResourcePack(resources);
}

}  // namespace tessavilan
