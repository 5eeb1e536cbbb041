#pragma once

#include <memory>

#include "controls/bitmap_ids.h"
#include "platform/window/canvas.h"

// The skin's bitmaps, decoded once for all editors of the process. The four functions: any thread but the
// audio thread.

namespace tessavilan {

// Null, and asked for again next time, when the skin has no such bitmap.
std::shared_ptr<const CBitmap> GetCachedBitmap(BitmapId id);

// Each main window counts as a user; the last to go clears the cache.
void AddGdiCacheUser();
void ReleaseGdiCacheUser();

// A bitmap that is still held elsewhere stays valid.
void ClearGdiCaches();

// A bitmap of the cache, fetched when it is first drawn, so that an editor which is never opened decodes
// nothing. One that the skin lacks draws nothing. One thread at a time.
class CCachedBitmap {
public:
    explicit CCachedBitmap(BitmapId id) : m_id(id) {}

    // Draws the part `from`; the masked form leaves out the pixels of the colour `mask`.
    void BlitBitmapRect(CCanvas& canvas, Point to, const Rect& from);
    void BlitBitmapMasked(CCanvas& canvas, Point to, const Rect& from, Color mask);

private:
    bool Load();

    BitmapId m_id;
    std::shared_ptr<const CBitmap> m_bitmap;
};

}  // namespace tessavilan
