#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controls/descriptors.h"
#include "painter.h"

namespace tessavilan {

constexpr Rect ToRect(const Rect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// The bitmaps drawn so far. One thread.
class CSkin {
public:
    using FramePainter = std::function<void(CPainter& painter, int frame)>;

    explicit CSkin(const std::string& artworkFolder) : m_artwork(ReadArtwork(artworkFolder)) {}

    const Artwork& GetArtwork() const { return m_artwork; }

    // A mask has no half tones, so soft edges are mixed in advance with `backdrop`, the colour of the surface
    // that the control sits on.
    void AddMasked(const ImageDesc& strip, Color backdrop, const FramePainter& paint);
    void AddOpaque(const ImageDesc& strip, Color backdrop, const FramePainter& paint);

    std::vector<uint8_t> BuildPack() const;

private:
    void Add(const ImageDesc& strip, Color backdrop, Color untouched, const FramePainter& paint);

    Artwork m_artwork;
    CTypefaces m_typefaces;
    std::map<BitmapId, CBitmap> m_bitmaps;
};

// Each adds the bitmaps of one kind.
void AddButtons(CSkin& skin);
void AddKnobsAndFaders(CSkin& skin);
void AddLampsAndMeters(CSkin& skin);
void AddSelectors(CSkin& skin);
void AddKeys(CSkin& skin);
void AddBitmapFonts(CSkin& skin);
void AddSeatingPictures(CSkin& skin);
void AddBackgrounds(CSkin& skin);

}  // namespace tessavilan
