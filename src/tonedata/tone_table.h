#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tessavilan {

inline constexpr int kPresetToneCount = 142;
inline constexpr int kPresetRhythmSetCount = 3;

// What the instrument knows of a preset besides its sound. Row i goes with record i of the preset data.
struct ToneTableRow {
    uint16_t bankKey;
    uint16_t program;
    std::string_view name;
    uint8_t keyLow;  // the range of the real instrument
    uint8_t keyHigh;
    bool modFade;       // controller 1 crossfades partials 0 and 1 into 2 and 3
    uint16_t phrase;    // for the preview, 1..34
    uint16_t category;  // the patch menu files the tone under category % 100
    uint16_t previewKey;
};

extern const std::array<ToneTableRow, kPresetToneCount> kToneTable;

// Rhythm sets have no key range, fade or preview key.
extern const std::array<ToneTableRow, kPresetRhythmSetCount> kKitTable;

}  // namespace tessavilan
