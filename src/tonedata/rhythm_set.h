#pragma once

#include "tonedata/patch_effects.h"
#include "tonedata/rhythm_key.h"

namespace tessavilan {

// clang-format off
#define TESSAVILAN_RHYTHM_COMMON_FIELDS(FIELD, ARRAY, GRID) \
    /*           byte  bit bits bias min  max  default */   \
    FIELD(Byte12,  12,  84,   7,   0,  0, 127, 127)         \
    FIELD(Byte13,  13,  91,   1,   0,  0,   1, 0)           \
    FIELD(Byte14,  14,  92,   8,   0, 20, 250, 120)         \
    FIELD(Byte16,  16, 100,   1,   0,  0,   1, 0)           \
    FIELD(Byte17,  17, 101,   4,   0,  0,  13, 13)
// clang-format on

// A rhythm set's name. Its other fields are carried unchanged.
class CRhythmCommon : public CNamedParamBlock<CRhythmCommon, 18, 14> {
public:
    TESSAVILAN_BLOCK_MEMBERS(TESSAVILAN_RHYTHM_COMMON_FIELDS)
};

using CRhythmEffect = CPatchEffect;
using CRhythmChorus = CPatchChorus;
using CRhythmReverb = CPatchReverb;

// An instrument for each of the notes 21..108. A new one is "INIT RHYTHM": every key plays wave 1.
// Plain data: any thread, one at a time.
struct CRhythmSet {
    static constexpr size_t kSize = 17282;
    static constexpr int kFirstNote = 21;
    static constexpr int kLastNote = 108;
    static constexpr int kKeyCount = kLastNote - kFirstNote + 1;

    CRhythmCommon common;
    CRhythmEffect effect;
    CRhythmChorus chorus;
    CRhythmReverb reverb;
    std::array<CRhythmKey, kKeyCount> keys;

    static constexpr bool HasNote(int note) { return note >= kFirstNote && note <= kLastNote; }

    // The note must be one that the set has.
    CRhythmKey& KeyOfNote(int note) { return keys[static_cast<size_t>(note - kFirstNote)]; }
    const CRhythmKey& KeyOfNote(int note) const { return keys[static_cast<size_t>(note - kFirstNote)]; }

    // The record as it lies in memory, which is how a performance image stores it.
    std::span<const uint8_t, kSize> GetBytes() const;
    void SetBytes(std::span<const uint8_t, kSize> bytes);

    // Clamps every field to its range.
    void BringIntoRange();

    bool operator==(const CRhythmSet&) const = default;
};

}  // namespace tessavilan
