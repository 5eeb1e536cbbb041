#pragma once

#include "controls/bitmap_ids.h"
#include "platform/window/bitmap.h"

#include <optional>

namespace tessavilan {

// Decodes a bitmap of the embedded skin; nothing when the skin has none of that id. Any thread but the audio
// thread. Each call decodes anew, so controls go through the bitmap cache.
std::optional<CBitmap> LoadSkinBitmap(BitmapId id);

}  // namespace tessavilan
