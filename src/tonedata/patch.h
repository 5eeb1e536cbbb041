#pragma once

#include "tonedata/patch_effects.h"
#include "tonedata/patch_partial.h"

namespace tessavilan {

// clang-format off
#define TESSAVILAN_PATCH_COMMON_FIELDS(FIELD, ARRAY, GRID)                                \
    /*                                           byte  bit bits bias min  max  default */ \
    /* 1, 2: the hold pedal catches released voices too, and the soft pedal acts */       \
    FIELD(SustainType,                             12,  84,   7,   0,  0, 127, 0)         \
    FIELD(Byte13,                                  13,  91,   1,   0,  0,   1, 0)         \
    FIELD(Level,                                   14,  92,   7,   0,  0, 127, 127)       \
    FIELD(Pan,                                     15,  99,   7,   0,  0, 127, 64)        \
    FIELD(Byte16,                                  16, 106,   1,   0,  0,   1, 0)         \
    /* semitones, cents, octaves */                                                       \
    FIELD(CoarseTune,                              17, 107,   7,  64, 16, 112, 64)        \
    FIELD(FineTune,                                18, 114,   7,  64, 14, 114, 64)        \
    FIELD(OctaveShift,                             19, 121,   3,   4,  1,   7, 4)         \
    FIELD(StretchTuneDepth,                        20, 124,   2,   0,  0,   3, 0)         \
    FIELD(Byte21,                                  21, 126,   7,   0,  0, 127, 0)         \
    FIELD(Byte22,                                  22, 133,   1,   0,  0,   1, 1)         \
    FIELD(Byte23,                                  23, 134,   1,   0,  0,   1, 0)         \
    /* in solo mode, 1: a new key starts a new voice; 0: it retunes the sounding one */   \
    FIELD(SoloRetrigger,                           24, 135,   1,   0,  0,   1, 0)         \
    FIELD(PortamentoSwitch,                        25, 136,   1,   0,  0,   1, 0)         \
    /* 1: only between overlapping notes */                                               \
    FIELD(PortamentoLegato,                        26, 137,   1,   0,  0,   1, 0)         \
    /* 1: constant time; 0: constant rate */                                              \
    FIELD(PortamentoType,                          27, 138,   1,   0,  0,   1, 0)         \
    /* 1: from the last note; 0: from the pitch sounding now */                           \
    FIELD(PortamentoStart,                         28, 139,   1,   0,  0,   1, 0)         \
    FIELD(PortamentoTime,                          29, 140,   7,   0,  0, 127, 20)        \
    /* carried unchanged from here on */                                                  \
    FIELD(Byte30,                                  30, 147,   1,   0,  0,   1, 0)         \
    FIELD(Byte31,                                  31, 148,   8,   0, 20, 250, 120)       \
    FIELD(Byte33,                                  33, 156,   1,   0,  0,   1, 0)         \
    FIELD(Byte34,                                  34, 157,   7,  64,  1, 127, 64)        \
    FIELD(Byte35,                                  35, 164,   7,  64,  1, 127, 64)        \
    FIELD(Byte36,                                  36, 171,   7,  64,  1, 127, 64)        \
    FIELD(Byte37,                                  37, 178,   7,  64,  1, 127, 64)        \
    FIELD(Byte38,                                  38, 185,   7,  64,  1, 127, 64)        \
    FIELD(Byte39,                                  39, 192,   4,   0,  0,  13, 13)        \
    FIELD(Byte40,                                  40, 196,   1,   0,  0,   1, 0)         \
    FIELD(Byte41,                                  41, 197,   6,   0,  0,  48, 2)         \
    FIELD(Byte42,                                  42, 203,   6,   0,  0,  48, 2)         \
    ARRAY(ControlSource, kControls,                43, 209,   7,   0,  0, 109, 0)         \
    GRID(ControlDestination, kControls, kTargets,  44, 216,   6,   0,  0,  33, 0)         \
    GRID(ControlSensitivity, kControls, kTargets,  45, 222,   7,  64,  1, 127, 64)
// clang-format on

// A tone's name and what holds for all its partials.
// Signed fields read 64 for zero. Fields named Byte are carried unchanged.
class CPatchCommon : public CNamedParamBlock<CPatchCommon, 79, 56> {
    static constexpr FieldRepeat kControls{4, 9, 59};
    static constexpr FieldRepeat kTargets{4, 2, 13};

public:
    TESSAVILAN_BLOCK_MEMBERS(TESSAVILAN_PATCH_COMMON_FIELDS)
};

// clang-format off
#define TESSAVILAN_PARTIAL_RANGE_FIELDS(FIELD, ARRAY, GRID)                      \
    /*                                  byte  bit bits bias min  max  default */ \
    FIELD(Byte0,                           0,   0,   4,   0,  0,   9, 0)         \
    FIELD(Byte1,                           1,   4,   2,   0,  0,   3, 0)         \
    FIELD(Byte2,                           2,   6,   4,   0,  0,   9, 0)         \
    FIELD(Byte3,                           3,  10,   2,   0,  0,   3, 0)         \
    /* the velocity ranges apply only when this is 1 */                          \
    FIELD(VelocityRangeSwitch,             4,  12,   2,   0,  0,   2, 1)         \
    ARRAY(PartialSwitch, kPartials,        5,  14,   1,   0,  0,   1, 0)         \
    ARRAY(KeyRangeLower, kPartials,        6,  15,   7,   0,  0, 127, 0)         \
    ARRAY(KeyRangeUpper, kPartials,        7,  22,   7,   0,  0, 127, 127)       \
    ARRAY(KeyFadeLower, kPartials,         8,  29,   7,   0,  0, 127, 0)         \
    ARRAY(KeyFadeUpper, kPartials,         9,  36,   7,   0,  0, 127, 0)         \
    ARRAY(VelocityRangeLower, kPartials,  10,  43,   7,   0,  1, 127, 1)         \
    ARRAY(VelocityRangeUpper, kPartials,  11,  50,   7,   0,  1, 127, 127)       \
    ARRAY(VelocityFadeLower, kPartials,   12,  57,   7,   0,  0, 127, 0)         \
    ARRAY(VelocityFadeUpper, kPartials,   13,  64,   7,   0,  0, 127, 0)
// clang-format on

// Which partials sound for a key and a velocity. A fade widens its range, by that many keys or steps.
class CPatchPartialRange : public CParamBlock<CPatchPartialRange, 41, 32> {
    static constexpr FieldRepeat kPartials{4, 9, 57};

public:
    TESSAVILAN_BLOCK_MEMBERS(TESSAVILAN_PARTIAL_RANGE_FIELDS)
};

// A tone. A new one is "INIT PATCH": partial 0 alone, playing wave 1.
// Plain data: any thread, one at a time.
struct CPatch {
    static constexpr size_t kSize = 948;
    static constexpr int kPartialCount = 4;

    CPatchCommon common;
    CPatchEffect effect;
    CPatchChorus chorus;
    CPatchReverb reverb;
    CPatchPartialRange partialRange;
    std::array<CPatchPartial, kPartialCount> partials;

    // The record as it lies in memory, which is how a performance image stores it.
    std::span<const uint8_t, kSize> GetBytes() const;
    void SetBytes(std::span<const uint8_t, kSize> bytes);

    // Clamps every field to its range.
    void BringIntoRange();

    bool operator==(const CPatch&) const = default;
};

}  // namespace tessavilan
