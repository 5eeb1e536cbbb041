// The three effect blocks of a tone or rhythm set. They are copied, packed and stored with it, but have no
// part in the sound: chorus and reverb belong to the performance. Parameter words are -20000..20000.
#pragma once

#include "tonedata/param_block.h"

namespace tessavilan {

// clang-format off
#define TESSAVILAN_PATCH_EFFECT_FIELDS(FIELD, ARRAY, GRID)                              \
    /*                                  byte  bit bits   bias    min    max  default */ \
    FIELD(Type,                            0,   0,   7,     0,     0,   127, 0)         \
    FIELD(Level,                           1,   7,   7,     0,     0,   127, 127)       \
    FIELD(Byte2,                           2,  14,   7,     0,     0,   127, 0)         \
    FIELD(Byte3,                           3,  21,   7,     0,     0,   127, 0)         \
    FIELD(Byte4,                           4,  28,   2,     0,     0,     3, 0)         \
    ARRAY(ControlSource, kControls,        5,  30,   7,     0,     0,   101, 0)         \
    ARRAY(ControlSensitivity, kControls,   6,  37,   7,    64,     1,   127, 64)        \
    ARRAY(Byte13, kAssigns,               13,  86,   5,     0,     0,    16, 0)         \
    ARRAY(Param, kWords,                  17, 106,  16, 32768, 12768, 52768, 32768)
// clang-format on

class CPatchEffect : public CParamBlock<CPatchEffect, 145, 78> {
    static constexpr FieldRepeat kControls{4, 2, 14};
    static constexpr FieldRepeat kAssigns{4, 1, 5};
    static constexpr FieldRepeat kWords{32, 4, 16};

public:
    TESSAVILAN_BLOCK_MEMBERS(TESSAVILAN_PATCH_EFFECT_FIELDS)
};

// clang-format off
#define TESSAVILAN_PATCH_CHORUS_FIELDS(FIELD, ARRAY, GRID)              \
    /*                  byte  bit bits   bias    min    max  default */ \
    FIELD(Type,            0,   0,   4,     0,     0,     2, 0)         \
    FIELD(Level,           1,   4,   7,     0,     0,   127, 127)       \
    FIELD(Byte2,           2,  11,   2,     0,     0,     3, 0)         \
    FIELD(Byte3,           3,  13,   2,     0,     0,     2, 0)         \
    ARRAY(Param, kWords,   4,  15,  16, 32768, 12768, 52768, 32768)
// clang-format on

class CPatchChorus : public CParamBlock<CPatchChorus, 52, 26> {
    static constexpr FieldRepeat kWords{12, 4, 16};

public:
    TESSAVILAN_BLOCK_MEMBERS(TESSAVILAN_PATCH_CHORUS_FIELDS)
};

// clang-format off
#define TESSAVILAN_PATCH_REVERB_FIELDS(FIELD, ARRAY, GRID)              \
    /*                  byte  bit bits   bias    min    max  default */ \
    FIELD(Type,            0,   0,   4,     0,     0,     4, 0)         \
    FIELD(Level,           1,   4,   7,     0,     0,   127, 127)       \
    FIELD(Byte2,           2,  11,   2,     0,     0,     3, 0)         \
    ARRAY(Param, kWords,   3,  13,  16, 32768, 12768, 52768, 32768)
// clang-format on

class CPatchReverb : public CParamBlock<CPatchReverb, 83, 42> {
    static constexpr FieldRepeat kWords{20, 4, 16};

public:
    TESSAVILAN_BLOCK_MEMBERS(TESSAVILAN_PATCH_REVERB_FIELDS)
};

}  // namespace tessavilan
