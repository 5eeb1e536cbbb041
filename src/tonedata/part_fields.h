// The whole-number fields of CPartParam, a row each. A row gives the field its Get<name> and Set<name>, its
// default, its range, and its place in the raw image and in the saved one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/byte_order.h"

namespace tessavilan {

struct PartField {
    enum class Type { S8, U8, U16, S32 };

    Type type;
    int minimum;
    int maximum;
    int defaultValue;
    size_t rawOffset;
    size_t savedOffset = 0;

    // A list of bytes is indexed from `firstIndex`. The saved image interleaves some of the lists.
    int firstIndex = 0;
    int count = 1;
    size_t savedStride = 1;

    constexpr bool IsSwitch() const { return minimum == 0 && maximum == 1; }
    constexpr bool HasIndex(int index) const { return index >= firstIndex && index < firstIndex + count; }
    constexpr size_t RawOffsetOf(int index) const { return rawOffset + (index - firstIndex); }
    constexpr size_t SavedOffsetOf(int index) const {
        return savedOffset + (index - firstIndex) * savedStride;
    }

    constexpr int Read(std::span<const uint8_t> image, size_t offset) const {
        switch (type) {
            case Type::S8: return LoadLittle<int8_t>(image, offset);
            case Type::U8: return image[offset];
            case Type::U16: return LoadLittle<uint16_t>(image, offset);
            default: return LoadLittle<int32_t>(image, offset);
        }
    }

    constexpr void Write(std::span<uint8_t> image, size_t offset, int value) const {
        switch (type) {
            case Type::S32: StoreLittle<int32_t>(image, offset, value); break;
            case Type::U16: StoreLittle<uint16_t>(image, offset, static_cast<uint16_t>(value)); break;
            default: image[offset] = static_cast<uint8_t>(value); break;
        }
    }
};

// clang-format off

// The part's own: routing and mix. They stay through a program change, and are not in the saved image.
#define TESSAVILAN_PART_OWN_FIELDS(FIELD)                                    \
    /*                    type  min    max  default  raw */                  \
    FIELD(PartIndex,       S32,   0,    15,   0,     12)                     \
    /* 16: off */                                                            \
    FIELD(ReceiveChannel,  S32,   0,    16,   0,     16)                     \
    /* of the program that the part plays: MSB * 128 + LSB */                \
    FIELD(BankWord,        U16,   0, 16383,   0,     20)                     \
    FIELD(Program,         S32,   0,   127,   0,     24)                     \
    /* 1: a repeated note lets the last voice ring and stops an older one */ \
    FIELD(SameNoteMode,    S32,   0,     1,   1,     28)                     \
    /* set while the receive channel is off */                               \
    FIELD(MuteFlag,         U8,   0,     1,   0,     38)                     \
    FIELD(Volume,           S8,   0,   127, 100,     43)                     \
    FIELD(Pan,              S8, -64,    63,   0,     44)                     \
    FIELD(ReverbSend,       S8,   0,   127,  40,     61)                     \
    FIELD(ChorusSend,       S8,   0,   127,   0,     62)

// What travels with a program: offsets on top of its tone.
#define TESSAVILAN_PART_PROGRAM_FIELDS(FIELD)                                \
    /*                    type  min    max  default  raw  saved */           \
    /* shifts the key by which samples are chosen, but not the pitch */      \
    FIELD(Character,        S8, -36,    36,   0,     36,    1)               \
    FIELD(PolyFlag,         U8,   0,     1,   1,     37,    2)               \
    FIELD(CoarseTune,       S8, -48,    48,   0,     39,    3)               \
    FIELD(Cutoff,           S8, -63,    63,   0,     40,    4)               \
    FIELD(Resonance,        S8, -63,    63,   0,     41,    5)               \
    FIELD(BendRange,        S8,   0,    24,   2,     42,    6)               \
    FIELD(VibratoRate,      S8, -63,    63,   0,     45,    7)               \
    FIELD(VibratoDepth,     S8, -63,    63,   0,     46,    8)               \
    FIELD(VibratoDelay,     S8, -63,    63,   0,     47,    9)               \
    /* the tremolo is stored, but no voice applies it */                     \
    FIELD(TremoloRate,      S8, -63,    63,   0,     48,   10)               \
    FIELD(TremoloDepth,     S8, -63,    63,   0,     49,   11)               \
    FIELD(EnvAttack,        S8, -63,    63,   0,     50,   12)               \
    FIELD(EnvDecay,         S8, -63,    63,   0,     51,   13)               \
    FIELD(EnvRelease,       S8, -63,    63,   0,     52,   14)               \
    FIELD(VelDynamicsSens,  S8, -63,    63,   0,     53,   15)               \
    FIELD(VelCurve,         S8,  -2,     2,   0,     54,   16)               \
    /* gains in dB; frequency and Q are indexes */                           \
    FIELD(EqSwitch,         U8,   0,     1,   0,     55,   17)               \
    FIELD(EqLowGain,        S8, -12,    12,   0,     56,   18)               \
    FIELD(EqMidGain,        S8, -12,    12,   0,     57,   19)               \
    FIELD(EqMidFreq,        S8,   0,    16,   7,     58,   20)               \
    FIELD(EqMidQ,           S8,   0,     4,   1,     59,   21)               \
    FIELD(EqHighGain,       S8, -12,    12,   0,     60,   22)               \
    FIELD(VelSwitchSens,    S8, -63,    63,   0,    364,  301)               \
    FIELD(RandModDepth,     S8, -63,    63,   0,    399,  334)               \
    FIELD(RandModRate,      S8, -63,    63,   0,    400,  335)               \
    /* not 0: only the first wave of each partial sounds */                  \
    FIELD(StereoOff,        U8,   0,   127,   0,    489,  424)               \
    FIELD(VelAttackSens,    S8, -63,    63,   0,    490,  425)               \
    /* 1: controller 1 crossfades the partials instead of adding vibrato */  \
    FIELD(ModFadeSwitch,    U8,   0,     1,   0,    491,  426)               \
    /* of the preview; 0: none */                                            \
    FIELD(PhraseNumber,    S32,   0,    34,   0,    492,  427)               \
    FIELD(CategoryCode,    S32,   0, INT32_MAX, 0,  496,  431)               \
    FIELD(PreviewKey,      S32,   0,   127,   0,    500,  437)

// The same for each key of a rhythm set, by its note 21..108.
#define TESSAVILAN_PART_KEY_FIELDS(FIELD)                                             \
    /*                    type  min    max  default  raw  saved first count stride */ \
    FIELD(KeyCoarse,        S8, -48,    48,   0,    100,   37,   21,   88,   3)       \
    FIELD(KeyFine,          S8, -50,    50,   0,    188,   38,   21,   88,   3)       \
    /* scales the key's level by value / 64 */                                        \
    FIELD(KeyLevel,         U8,   0,   127,  64,    276,   39,   21,   88,   3)       \
    FIELD(KeyStereoOff,     U8,   0,   127,   0,    401,  336,   21,   88,   1)

// clang-format on

}  // namespace tessavilan
