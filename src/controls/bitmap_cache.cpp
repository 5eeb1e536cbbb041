/*
 * Shares decoded skin bitmaps between editors. A CCachedBitmap asks GetCachedBitmap on its first
 * draw and then keeps its own share, so later draws touch neither the map nor the lock.
 */
#include "controls/bitmap_cache.h"

#include <map>

#include "controls/skin_bitmaps.h"
#include "platform/lock.h"

namespace tessavilan {
namespace {

// A host may create and close instances on one thread while it runs editors on another.
CLock g_lock;
// Holds only bitmaps that were decoded, so a null pointer is not stored.
std::map<BitmapId, std::shared_ptr<const CBitmap>> g_bitmaps;
int g_userCount = 0;

}  // namespace

std::shared_ptr<const CBitmap> GetCachedBitmap(BitmapId id) {
    const CLockGuard guard(g_lock);
    if (const auto cached = g_bitmaps.find(id); cached != g_bitmaps.end()) {
        return cached->second;
    }
    // Decoding happens under the lock, so two threads that want the same bitmap do not both decode
    // it; the second waits and finds it in the map.
    std::optional<CBitmap> bitmap = LoadSkinBitmap(id);
    if (!bitmap) {
        return nullptr;
    }
    return g_bitmaps[id] = std::make_shared<const CBitmap>(std::move(*bitmap));
}

void AddGdiCacheUser() {
    const CLockGuard guard(g_lock);
    ++g_userCount;
}

void ReleaseGdiCacheUser() {
    const CLockGuard guard(g_lock);
    if (--g_userCount == 0) {
        ClearGdiCaches();
    }
}

void ClearGdiCaches() {
    const CLockGuard guard(g_lock);
    g_bitmaps.clear();
}

void CCachedBitmap::BlitBitmapRect(CCanvas& canvas, Point to, const Rect& from) {
    if (Load()) {
        canvas.Blit(to, *m_bitmap, from);
    }
}

void CCachedBitmap::BlitBitmapMasked(CCanvas& canvas, Point to, const Rect& from, Color mask) {
    if (Load()) {
        canvas.BlitMasked(to, *m_bitmap, from, mask);
    }
}

// A failed fetch leaves the pointer null, so the next draw tries again.
bool CCachedBitmap::Load() {
    if (!m_bitmap) {
        m_bitmap = GetCachedBitmap(m_id);
    }
    return m_bitmap != nullptr;
}

}  // namespace tessavilan
