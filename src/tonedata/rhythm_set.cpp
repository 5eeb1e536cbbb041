/*
 * Builds the layouts and starting values of a rhythm set's blocks, and moves a whole set in and
 * out as plain bytes. SetBytes copies without checking any value; clamping is the separate step
 * BringIntoRange.
 */
#include "tonedata/rhythm_set.h"

#include <cstring>
#include <type_traits>

#include "tonedata/block_layout.h"

namespace tessavilan {

constinit const BlockLayout<CRhythmCommon::kSize> CRhythmCommon::kLayout =
    MakeBlockLayout<CRhythmCommon>({kName, TESSAVILAN_BLOCK_FIELDS(TESSAVILAN_RHYTHM_COMMON_FIELDS)},
                                   [](uint8_t* initial) { WriteName(initial, "INIT RHYTHM"); });

// The table has one default, 0, for all four wave switches. Switching on wave 0 here lets a new
// key sound.
constinit const BlockLayout<CRhythmKey::kSize> CRhythmKey::kLayout =
    MakeBlockLayout<CRhythmKey>({kName, TESSAVILAN_BLOCK_FIELDS(TESSAVILAN_RHYTHM_KEY_FIELDS)},
                                [](uint8_t* initial) { kWaveSwitch.Write(initial, 1, 0); });

// The byte copies below rely on this: padding between members would change the size.
static_assert(sizeof(CRhythmSet) == CRhythmSet::kSize && std::is_trivially_copyable_v<CRhythmSet>);

std::span<const uint8_t, CRhythmSet::kSize> CRhythmSet::GetBytes() const {
    return std::span<const uint8_t, kSize>(reinterpret_cast<const uint8_t*>(this), kSize);
}

void CRhythmSet::SetBytes(std::span<const uint8_t, kSize> bytes) {
    std::memmove(static_cast<void*>(this), bytes.data(), kSize);
}

void CRhythmSet::BringIntoRange() {
    common.BringIntoRange();
    effect.BringIntoRange();
    chorus.BringIntoRange();
    reverb.BringIntoRange();
    for (CRhythmKey& key : keys) {
        key.BringIntoRange();
    }
}

}  // namespace tessavilan
