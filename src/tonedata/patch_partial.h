/*
 * Lays out one layer of a tone twice: as bytes in memory and as a packed run of bits. One table
 * gives each field its place in both, its width, bias, range and default, and the class hands that
 * table to a macro that declares the members. The packed fields leave no gaps between them, so a
 * field that gains or loses a bit shifts those after it, and images already stored no longer
 * match. The last field is byte 136 in memory and ends before bit 674 when packed, hence the sizes
 * 137 and 85 given to the base class.
 */
#pragma once

#include "tonedata/param_block.h"

namespace tessavilan {

// clang-format off
#define TESSAVILAN_PATCH_PARTIAL_FIELDS(FIELD, ARRAY, GRID)                                  \
    /*                               byte  bit bits bias min    max  default */              \
    FIELD(Level,                        0,   0,   7,   0,  0,   127, 127)                    \
    FIELD(CoarseTune,                   1,   7,   7,  64, 16,   112, 64)                     \
    FIELD(FineTune,                     2,  14,   7,  64, 14,   114, 64)                     \
    FIELD(RandomPitchDepth,             3,  21,   5,   0,  0,    30, 0)                      \
    FIELD(Pan,                          4,  26,   7,   0,  0,   127, 64)                     \
    /* that of partial 0 serves the whole tone */                                            \
    FIELD(PanKeyfollow,                 5,  33,   5,  16,  6,    26, 16)                     \
    FIELD(RandomPanDepth,               6,  38,   6,   0,  0,    63, 0)                      \
    FIELD(AlternatePanDepth,            7,  44,   7,   0,  1,   127, 64)                     \
    /* 1: the envelopes hold their sustain level until note off; 0: they run to their end */ \
    FIELD(EnvSustain,                   8,  51,   1,   0,  0,     1, 1)                      \
    FIELD(DelayMode,                    9,  52,   2,   0,  0,     3, 0)                      \
    /* 128..149 are note lengths at the tempo */                                             \
    FIELD(DelayTime,                   10,  54,   8,   0,  0,   149, 0)                      \
    FIELD(Byte12,                      12,  62,   7,   0,  0,   127, 127)                    \
    FIELD(Byte13,                      13,  69,   7,   0,  0,   127, 0)                      \
    FIELD(Byte14,                      14,  76,   7,   0,  0,   127, 0)                      \
    FIELD(Byte15,                      15,  83,   7,   0,  0,   127, 127)                    \
    FIELD(Byte16,                      16,  90,   7,   0,  0,   127, 127)                    \
    FIELD(Byte17,                      17,  97,   4,   0,  0,    12, 0)                      \
    FIELD(Flag18,                      18, 101,   1,   0,  0,     1, 1)                      \
    FIELD(Flag19,                      19, 102,   1,   0,  0,     1, 1)                      \
    FIELD(Flag20,                      20, 103,   1,   0,  0,     1, 1)                      \
    FIELD(Flag21,                      21, 104,   1,   0,  0,     1, 0)                      \
    FIELD(Flag22,                      22, 105,   1,   0,  0,     1, 0)                      \
    GRID(Byte23, kFlagRows, kFlags,    23, 106,   2,   0,  0,     2, 1)                      \
    FIELD(Byte39,                      39, 138,   2,   0,  0,     3, 0)                      \
    /* 30..32 name wave groups 0..2, any other id group 0 */                                 \
    FIELD(WaveGroup,                   40, 140,  16,   0,  0, 16384, 1)                      \
    /* key-split maps, counted from 1; 0: none; both set: a stereo pair */                   \
    FIELD(WaveNumberL,                 44, 156,  16,   0,  0, 16384, 1)                      \
    FIELD(WaveNumberR,                 48, 172,  16,   0,  0, 16384, 0)                      \
    /* x0.5, x1, x2, x4 */                                                                   \
    FIELD(WaveGain,                    52, 188,   2,   0,  0,     3, 1)                      \
    FIELD(Byte53,                      53, 190,   1,   0,  0,     1, 0)                      \
    FIELD(Byte54,                      54, 191,   2,   0,  0,     3, 0)                      \
    FIELD(Byte55,                      55, 193,   5,   0,  0,    16, 0)                      \
    FIELD(Byte56,                      56, 198,   1,   0,  0,     1, 0)                      \
    /* tens of cents for each key from key 60: 74 in memory is the ordinary scale */         \
    FIELD(PitchKeyfollow,              57, 199,   6,  32, 12,    52, 42)                     \
    FIELD(PitchEnvDepth,               58, 205,   5,  16,  4,    28, 16)                     \
    FIELD(PitchEnvVelocitySens,        59, 210,   7,  64,  1,   127, 64)                     \
    FIELD(PitchEnvTime1VelocitySens,   60, 217,   7,  64,  1,   127, 64)                     \
    FIELD(PitchEnvTime4VelocitySens,   61, 224,   7,  64,  1,   127, 64)                     \
    FIELD(PitchEnvTimeKeyfollow,       62, 231,   5,  16,  6,    26, 16)                     \
    ARRAY(PitchEnvTime, kEnvTimes,     63, 236,   7,   0,  0,   127, 40, {80, 40, 0})        \
    ARRAY(PitchEnvLevel, kEnvLevels,   67, 264,   7,  64,  1,   127, 64, {34, 94, 64, 64})   \
    /* 0: off; 1, 5, 6: low-pass; 2: band-pass; 3: high-pass; 4: band-reject */              \
    FIELD(FilterType,                  72, 299,   3,   0,  0,     6, 0)                      \
    FIELD(Cutoff,                      73, 302,   7,   0,  0,   127, 127)                    \
    FIELD(CutoffKeyfollow,             74, 309,   6,  32, 12,    52, 32)                     \
    FIELD(CutoffVelocityCurve,         75, 315,   3,   0,  0,     7, 1)                      \
    FIELD(CutoffVelocitySens,          76, 318,   7,  64,  1,   127, 64)                     \
    FIELD(Resonance,                   77, 325,   7,   0,  0,   127, 0)                      \
    FIELD(ResonanceVelocitySens,       78, 332,   7,  64,  1,   127, 64)                     \
    FIELD(FilterEnvDepth,              79, 339,   7,  64,  1,   127, 64)                     \
    FIELD(FilterEnvVelocityCurve,      80, 346,   3,   0,  0,     7, 1)                      \
    FIELD(FilterEnvVelocitySens,       81, 349,   7,  64,  1,   127, 64)                     \
    FIELD(FilterEnvTime1VelocitySens,  82, 356,   7,  64,  1,   127, 64)                     \
    FIELD(FilterEnvTime4VelocitySens,  83, 363,   7,  64,  1,   127, 64)                     \
    FIELD(FilterEnvTimeKeyfollow,      84, 370,   5,  16,  6,    26, 16)                     \
    ARRAY(FilterEnvTime, kEnvTimes,    85, 375,   7,   0,  0,   127, 0, {10, 10, 64})        \
    ARRAY(FilterEnvLevel, kEnvLevels,  89, 403,   7,   0,  0,   127, 0, {127, 127, 127, 0})  \
    /* level against distance from the key BiasPoint */                                      \
    FIELD(BiasLevel,                   94, 438,   5,  16,  6,    26, 16)                     \
    FIELD(BiasPoint,                   95, 443,   7,   0,  0,   127, 60)                     \
    FIELD(BiasDirection,               96, 450,   2,   0,  0,     3, 3)                      \
    FIELD(LevelVelocityCurve,          97, 452,   3,   0,  0,     7, 1)                      \
    FIELD(LevelVelocitySens,           98, 455,   7,  64,  1,   127, 96)                     \
    FIELD(AmpEnvTime1VelocitySens,     99, 462,   7,  64,  1,   127, 64)                     \
    FIELD(AmpEnvTime4VelocitySens,    100, 469,   7,  64,  1,   127, 64)                     \
    FIELD(AmpEnvTimeKeyfollow,        101, 476,   5,  16,  6,    26, 16)                     \
    ARRAY(AmpEnvTime, kEnvTimes,      102, 481,   7,   0,  0,   127, 0, {10, 10, 10})        \
    ARRAY(AmpEnvLevel, kAmpLevels,    106, 509,   7,   0,  0,   127, 127)                    \
    ARRAY(LfoWaveform, kLfos,         109, 530,   4,   0,  0,    10, 1)                      \
    /* 128..149 are note lengths at the tempo */                                             \
    ARRAY(LfoRate, kLfos,             110, 534,   8,   0,  0,   149, 92)                     \
    ARRAY(LfoOffset, kLfos,           112, 542,   3,   0,  0,     4, 2)                      \
    ARRAY(LfoRateDetune, kLfos,       113, 545,   7,   0,  0,   127, 0)                      \
    ARRAY(LfoDelayTime, kLfos,        114, 552,   7,   0,  0,   127, 0)                      \
    ARRAY(LfoDelayKeyfollow, kLfos,   115, 559,   5,  16,  6,    26, 16)                     \
    /* 0, 1: delay and fade run from note on; 2, 3: from note off */                         \
    ARRAY(LfoFadeMode, kLfos,         116, 564,   2,   0,  0,     3, 0)                      \
    ARRAY(LfoFadeTime, kLfos,         117, 566,   7,   0,  0,   127, 0)                      \
    /* 1: own phase from each note; 0: the part's shared clock */                            \
    ARRAY(LfoKeySync, kLfos,          118, 573,   1,   0,  0,     1, 0)                      \
    ARRAY(LfoPitchDepth, kLfos,       119, 574,   7,  64,  1,   127, 64)                     \
    ARRAY(LfoFilterDepth, kLfos,      120, 581,   7,  64,  1,   127, 64)                     \
    ARRAY(LfoAmpDepth, kLfos,         121, 588,   7,  64,  1,   127, 64)                     \
    ARRAY(LfoPanDepth, kLfos,         122, 595,   7,  64,  1,   127, 64)
// clang-format on

// One sampled layer of a tone: its waves, pitch, filter, amplitude, their envelopes and two LFOs.
// Signed fields read 64 for zero. Fields named Byte or Flag are carried unchanged.
class CPatchPartial : public CParamBlock<CPatchPartial, 137, 85> {
    // A repeat is a count, a step in bytes and a step in bits. PitchEnvTime starts at byte 63 and
    // bit 236, so its four times are bytes 63..66 and bits 236, 243, 250 and 257; the next free
    // bit is 264, where PitchEnvLevel begins. Another count here would move all that follows in
    // the three envelopes.
    static constexpr FieldRepeat kEnvTimes{4, 1, 7};
    // One more level than there are times: the level at the start, then one reached at the end of
    // each time. The pitch defaults 64, 34, 94, 64, 64 therefore stand for 0, -30, +30, 0, 0, but
    // have no effect until PitchEnvDepth leaves its default, 16, which is its zero.
    static constexpr FieldRepeat kEnvLevels{5, 1, 7};
    // The two outer levels are not stored, so AmpEnvLevel has three entries for four times, and
    // entry 0 is the level at the end of the first time, where entry 0 of the pitch and filter
    // levels is the one at the start. Code shared by the envelopes must allow for this shift by
    // one.
    static constexpr FieldRepeat kAmpLevels{3, 1, 7};  // the amplitude begins and ends at 0
    // The fields of one LFO stand together, and the second LFO repeats the whole group 14 bytes
    // and 72 bits further on. LfoRate is at byte 110 and bit 534 for the first, and at byte 124
    // and bit 606 for the second. The steps must equal the size of the group: bytes 109..122 and
    // bits 530..601. A field added to the group has to raise them too, or the second LFO would
    // overlap the first.
    static constexpr FieldRepeat kLfos{2, 14, 72};
    // The outer step of a grid, from row to row. It must equal a full row of kFlags: four entries
    // of 1 byte and 2 bits make 4 bytes and 8 bits.
    static constexpr FieldRepeat kFlagRows{4, 4, 8};
    // The inner step of the grid. Row 2, column 3 of Byte23 is byte 23 + 2 * 4 + 3 = 34 and bit
    // 106 + 2 * 8 + 3 * 2 = 128. The last entry is byte 38 and ends before bit 138, where Byte39
    // begins.
    static constexpr FieldRepeat kFlags{4, 1, 2};

public:
    // The table names the repeats, so they must be declared above this line. Range and default are
    // in packed units, from which the bias is taken to get the signed value: PitchKeyfollow has
    // the default 42 and the bias 32, which is +10, or 100 cents a key, and reads 74 in memory.
    // Where an array has a list in braces, the default before it and the list together hold one
    // value for each entry: 40 and {80, 40, 0} for the four times of the pitch envelope.
    TESSAVILAN_BLOCK_MEMBERS(TESSAVILAN_PATCH_PARTIAL_FIELDS)
};

}  // namespace tessavilan
