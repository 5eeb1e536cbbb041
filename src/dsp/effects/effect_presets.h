#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "dsp/effects/effect_param_block.h"

// The rows of the two preset lists, and their form in the preset files. A row holds what its file held:
// values are checked by the unit that it is recalled into.

namespace tessavilan {

inline constexpr int kEffectPresetCount = 16;
inline constexpr int kFactoryEffectPresetCount = 7;

constexpr bool IsEffectPresetRow(int row) {
    return row >= 0 && row < kEffectPresetCount;
}

// Padded with NULs; a name of full length has none.
using EffectPresetName = std::array<char, 12>;

// What a preset file begins with.
using EffectFileSignature = std::array<uint8_t, 16>;

struct CChorusPreset {
    static constexpr size_t kImageSize = 58;
    static constexpr EffectFileSignature kFileSignature = {0x07, 0xB5, 0xB4, 0xAB, 0xAB, 0x77, 0x42, 0x95,
                                                           0x8A, 0xEC, 0x8E, 0x99, 0x26, 0xEE, 0x31, 0xED};

    // What the row holds before the user stores anything.
    static CChorusPreset Factory(int row);

    void Save(std::span<uint8_t, kImageSize> image) const;
    void Load(std::span<const uint8_t, kImageSize> image);

    EffectPresetName name{};
    int16_t type = 0;
    int16_t level = 0;
    EffectParamBlock params;
    int16_t reverbSend = 0;
};

struct CReverbPreset {
    static constexpr size_t kImageSize = 60;
    static constexpr EffectFileSignature kFileSignature = {0xAC, 0xF2, 0x30, 0x0C, 0x9F, 0xE0, 0x41, 0xA9,
                                                           0x95, 0x39, 0xFB, 0x63, 0xE9, 0x2B, 0xD1, 0x30};

    static CReverbPreset Factory(int row);

    void Save(std::span<uint8_t, kImageSize> image) const;
    void Load(std::span<const uint8_t, kImageSize> image);

    EffectPresetName name{};
    int32_t type = 0;
    int32_t level = 0;
    EffectParamBlock params;
};

// A ".tch" or ".trv" file: the signature, then the rows.
template <typename Preset>
constexpr size_t kPresetFileSize = sizeof(EffectFileSignature) + kEffectPresetCount* Preset::kImageSize;

}  // namespace tessavilan
