#include "controls/skin_bitmaps.h"

#include "controls/pixel_coding.h"
#include "platform/resource_pack.h"

namespace tessavilan {

// Drawn by tools/skin when the plug-in is built.
std::span<const uint8_t> GetSkinPack();

std::optional<CBitmap> LoadSkinBitmap(BitmapId id) {
    return DecodePixels(FindInResourcePack(GetSkinPack(), static_cast<int>(id)));
}

}  // namespace tessavilan
