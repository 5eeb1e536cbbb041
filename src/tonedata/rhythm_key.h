/*
 * Lays out one key of a rhythm set in two forms at once: whole bytes in memory, and a run of bits
 * in the packed image. The name takes the first 12 bytes, packed at 7 bits a character into 84
 * bits, so the table starts at byte 12 and bit 84. Rows lie end to end: Level has 7 bits from bit
 * 90, so SourceKey starts at bit 97. An ARRAY row places only its first element, and the repeat it
 * names places the others. Widening a row therefore moves everything after it, and the two sizes
 * given to the base class with it.
 */
#pragma once

#include "tonedata/param_block.h"

namespace tessavilan {

// clang-format off
#define TESSAVILAN_RHYTHM_KEY_FIELDS(FIELD, ARRAY, GRID)                                        \
    /*                                   byte  bit bits bias min    max  default */             \
    /* 1: a new note first stops one sounding voice of the same note */                         \
    FIELD(StopSameNote,                    12,  84,   1,   0,  0,     1, 0)                     \
    FIELD(ExclusiveClass,                  13,  85,   5,   0,  0,    31, 0)                     \
    FIELD(Level,                           14,  90,   7,   0,  0,   127, 127)                   \
    /* the key whose samples and pitch the instrument plays */                                  \
    FIELD(SourceKey,                       15,  97,   7,   0,  0,   127, 60)                    \
    /* fine pitch in cents */                                                                   \
    FIELD(Byte16,                          16, 104,   7,  64, 14,   114, 64)                    \
    FIELD(RandomPitchDepth,                17, 111,   5,   0,  0,    30, 0)                     \
    FIELD(Pan,                             18, 116,   7,   0,  0,   127, 64)                    \
    FIELD(RandomPanDepth,                  19, 123,   6,   0,  0,    63, 0)                     \
    FIELD(AlternatePanDepth,               20, 129,   7,   0,  1,   127, 64)                    \
    /* 1: the envelopes hold their sustain level until note off; 0: they run to their end */    \
    FIELD(EnvSustain,                      21, 136,   1,   0,  0,     1, 1)                     \
    FIELD(Byte22,                          22, 137,   7,   0,  0,   127, 127)                   \
    FIELD(ChorusSend,                      23, 144,   7,   0,  0,   127, 0)                     \
    FIELD(ReverbSend,                      24, 151,   7,   0,  0,   127, 0)                     \
    FIELD(Byte25,                          25, 158,   7,   0,  0,   127, 0)                     \
    FIELD(Byte26,                          26, 165,   7,   0,  0,   127, 0)                     \
    FIELD(Byte27,                          27, 172,   4,   0,  0,    12, 0)                     \
    FIELD(Byte28,                          28, 176,   6,   0,  0,    48, 2)                     \
    FIELD(Byte29,                          29, 182,   1,   0,  0,     1, 1)                     \
    FIELD(Byte30,                          30, 183,   1,   0,  0,     1, 1)                     \
    FIELD(Byte31,                          31, 184,   1,   0,  0,     1, 0)                     \
    /* 0: no wave sounds; otherwise each sounds within its velocity range */                    \
    FIELD(VelocityRangeSwitch,             32, 185,   2,   0,  0,     2, 1)                     \
    ARRAY(WaveSwitch, kWaves,              33, 187,   1,   0,  0,     1, 0)                     \
    ARRAY(WaveByte1, kWaves,               34, 188,   2,   0,  0,     3, 0)                     \
    ARRAY(WaveGroup, kWaves,               35, 190,  16,   0,  0, 16384, 1)                     \
    ARRAY(WaveNumberL, kWaves,             39, 206,  16,   0,  0, 16384, 1)                     \
    ARRAY(WaveNumberR, kWaves,             43, 222,  16,   0,  0, 16384, 0)                     \
    ARRAY(WaveGain, kWaves,                47, 238,   2,   0,  0,     3, 1)                     \
    ARRAY(WaveByte15, kWaves,              48, 240,   1,   0,  0,     1, 0)                     \
    ARRAY(WaveByte16, kWaves,              49, 241,   2,   0,  0,     3, 0)                     \
    ARRAY(WaveByte17, kWaves,              50, 243,   5,   0,  0,    16, 0)                     \
    ARRAY(WaveByte18, kWaves,              51, 248,   1,   0,  0,     1, 0)                     \
    ARRAY(WaveCoarseTune, kWaves,          52, 249,   7,  64, 16,   112, 64)                    \
    ARRAY(WaveFineTune, kWaves,            53, 256,   7,  64, 14,   114, 64)                    \
    ARRAY(WavePan, kWaves,                 54, 263,   7,   0,  0,   127, 64)                    \
    ARRAY(WaveRandomPanSwitch, kWaves,     55, 270,   1,   0,  0,     1, 1)                     \
    /* 1: add the key's alternate pan; 2: subtract it */                                        \
    ARRAY(WaveAlternatePanSwitch, kWaves,  56, 271,   2,   0,  0,     2, 1)                     \
    ARRAY(WaveLevel, kWaves,               57, 273,   7,   0,  0,   127, 127)                   \
    ARRAY(WaveVelocityRangeLower, kWaves,  58, 280,   7,   0,  1,   127, 1)                     \
    ARRAY(WaveVelocityRangeUpper, kWaves,  59, 287,   7,   0,  1,   127, 127)                   \
    ARRAY(WaveVelocityFadeLower, kWaves,   60, 294,   7,   0,  0,   127, 0)                     \
    ARRAY(WaveVelocityFadeUpper, kWaves,   61, 301,   7,   0,  0,   127, 0)                     \
    /* for all four waves, as in a tone's partial */                                            \
    FIELD(PitchEnvDepth,                  149, 671,   5,  16,  4,    28, 16)                    \
    FIELD(PitchEnvVelocitySens,           150, 676,   7,  64,  1,   127, 64)                    \
    FIELD(PitchEnvTime1VelocitySens,      151, 683,   7,  64,  1,   127, 64)                    \
    FIELD(PitchEnvTime4VelocitySens,      152, 690,   7,  64,  1,   127, 64)                    \
    ARRAY(PitchEnvTime, kEnvTimes,        153, 697,   7,   0,  0,   127, 0, {40, 80, 40})       \
    ARRAY(PitchEnvLevel, kEnvLevels,      157, 725,   7,  64,  1,   127, 64, {34, 94, 64, 64})  \
    FIELD(FilterType,                     162, 760,   3,   0,  0,     6, 0)                     \
    FIELD(Cutoff,                         163, 763,   7,   0,  0,   127, 127)                   \
    FIELD(CutoffVelocityCurve,            164, 770,   3,   0,  0,     7, 1)                     \
    FIELD(CutoffVelocitySens,             165, 773,   7,  64,  1,   127, 64)                    \
    FIELD(Resonance,                      166, 780,   7,   0,  0,   127, 0)                     \
    FIELD(ResonanceVelocitySens,          167, 787,   7,  64,  1,   127, 64)                    \
    FIELD(FilterEnvDepth,                 168, 794,   7,  64,  1,   127, 64)                    \
    FIELD(FilterEnvVelocityCurve,         169, 801,   3,   0,  0,     7, 1)                     \
    FIELD(FilterEnvVelocitySens,          170, 804,   7,  64,  1,   127, 64)                    \
    FIELD(FilterEnvTime1VelocitySens,     171, 811,   7,  64,  1,   127, 64)                    \
    FIELD(FilterEnvTime4VelocitySens,     172, 818,   7,  64,  1,   127, 64)                    \
    ARRAY(FilterEnvTime, kEnvTimes,       173, 825,   7,   0,  0,   127, 0, {10, 10, 64})       \
    ARRAY(FilterEnvLevel, kEnvLevels,     177, 853,   7,   0,  0,   127, 0, {127, 127, 127, 0}) \
    FIELD(LevelVelocityCurve,             182, 888,   3,   0,  0,     7, 1)                     \
    FIELD(LevelVelocitySens,              183, 891,   7,  64,  1,   127, 96)                    \
    FIELD(AmpEnvTime1VelocitySens,        184, 898,   7,  64,  1,   127, 64)                    \
    FIELD(AmpEnvTime4VelocitySens,        185, 905,   7,  64,  1,   127, 64)                    \
    ARRAY(AmpEnvTime, kEnvTimes,          186, 912,   7,   0,  0,   127, 0, {10, 10, 10})       \
    ARRAY(AmpEnvLevel, kAmpLevels,        190, 940,   7,   0,  0,   127, 127)
// clang-format on

// The instrument on one key of a rhythm set: up to four waves under one pitch envelope, filter and amplitude.
// Signed fields read 64 for zero. Fields named Byte are carried unchanged, Byte16 excepted.
class CRhythmKey : public CNamedParamBlock<CRhythmKey, 193, 121> {
public:
    // The table's positions are literal numbers that assume four waves. A fifth would move
    // PitchEnvDepth from byte 149, bit 671 to byte 178, bit 792, and the later rows likewise. The
    // key would grow from 193 to 222 bytes and its packed form from 121 to 136, which changes the
    // size of a whole set and of its packed record too.
    static constexpr int kWaveCount = 4;

private:
    // A repeat holds the element count, then the step in bytes, then the step in bits. A wave's
    // fields run from byte 33 to 61 and from bit 187 to 307, hence 29 and 121. WaveLevel of wave
    // 2, counted from 0, is thus at byte 57 + 2 * 29 = 115 and bit 273 + 2 * 121 = 515. The four
    // waves end where PitchEnvDepth begins: 33 + 4 * 29 = 149 and 187 + 4 * 121 = 671. This 121 is
    // in bits; the 121 given to the base class is the packed key's size in bytes, and the two
    // agree only by chance.
    static constexpr FieldRepeat kWaves{kWaveCount, 29, 121};
    // Each element has a byte of its own in memory but only 7 bits when packed. The last
    // AmpEnvTime is at byte 186 + 3 = 189 and bit 912 + 3 * 7 = 933, just before AmpEnvLevel.
    static constexpr FieldRepeat kEnvTimes{4, 1, 7};
    // Four times lead through five levels, so the pitch and filter envelopes store one level more
    // than they have times. PitchEnvLevel takes bytes 157 to 161 and 35 bits, which puts
    // FilterType at byte 162 and bit 760.
    static constexpr FieldRepeat kEnvLevels{5, 1, 7};
    // With both ends fixed, only the three levels between them are stored. They are the last
    // elements of the table and settle the sizes of the block: 190 + 3 = 193 bytes, and 940 + 3 *
    // 7 = 961 bits, which need 121 bytes and leave 7 bits over.
    static constexpr FieldRepeat kAmpLevels{3, 1, 7};  // the amplitude begins and ends at 0

public:
    // The same table is expanded again in rhythm_set.cpp for the list of fields in kLayout, so a
    // new row reaches both. The repeats stand above this line because the table names them. Min,
    // max and default are in the stored scale, with the bias included: WaveFineTune runs from 14
    // to 114 about a bias of 64, which is -50 to +50, and PitchEnvDepth from 4 to 28 about 16,
    // which is -12 to +12.
    TESSAVILAN_BLOCK_MEMBERS(TESSAVILAN_RHYTHM_KEY_FIELDS)
};

}  // namespace tessavilan
