/*
 * Supplies the factory presets and converts preset rows to and from their file form. Factory
 * returns a row of the built-in table, or an unnamed copy of a model row for the user rows after
 * it. Save and Load pass the part that both kinds share to RowLayout, and the chorus adds its
 * reverb send at the end. The preset lists build whole files from these row images, so a change of
 * layout here changes the file format.
 */
#include "dsp/effects/effect_presets.h"

#include <algorithm>

#include "platform/byte_order.h"

namespace tessavilan {
namespace {

// Name, type, level, parameters, reverb send. The type decides how the parameters read: in "FB
// Delay", 700, 240 and 333 are TimeCenter, TimeLeft and TimeRight, while in "Chorus 1", 7, 26 and
// 0 are Rate, Depth and Feedback. Fields not listed are zero.
constexpr CChorusPreset kFactoryChorus[kFactoryEffectPresetCount] = {
    {{"Chorus 1"}, kChorusTypeChorus, 127, {{7, 26, 0, 90, 0, 0, 7}}, 64},
    {{"Chorus 2"}, kChorusTypeChorus, 127, {{7, 68, 27, 90, 12, 0, 7}}, 64},
    {{"Chorus 3"}, kChorusTypeChorus, 127, {{4, 90, 27, 90, 100, 1, 12}}, 64},
    {{"Flanger"}, kChorusTypeChorus, 127, {{1, 26, 114, 90, 0, 0, 7}}, 0},
    {{"FB Delay"}, kChorusTypeDelay, 70, {{700, 240, 333, 17, 10, 77, 0, 127}}, 80},
    {{"Multi Echo"}, kChorusTypeDelay, 127, {{600, 200, 400, 17, 62, 127, 127, 127}}, 64},
    {{"DelaytoRev"}, kChorusTypeDelay, 0, {{200, 400, 300, 17, 49, 127, 0, 32}}, 127},
};

// Parameters in the order of ReverbField: "Chamber 1" has PreDelay 52, Time 64 and Size 7.
constexpr CReverbPreset kFactoryReverb[kFactoryEffectPresetCount] = {
    {{"Chamber 1"}, kReverbType2, 86, {{52, 64, 7, 20, 127, 127, 19, 36, 0, 36}}},
    {{"Chamber 2"}, kReverbType2, 86, {{57, 74, 7, 19, 127, 127, 19, 36, 0, 36}}},
    {{"Baroque"}, kReverbType3, 86, {{50, 72, 5, 18, 127, 127, 19, 36, 0, 36}}},
    {{"Symphony 1"}, kReverbType3, 86, {{52, 78, 6, 18, 127, 100, 19, 36, 0, 36}}},
    {{"Symphony 2"}, kReverbType3, 86, {{56, 78, 7, 20, 127, 64, 10, 27, 0, 36}}},
    {{"Symphony 3"}, kReverbType3, 86, {{56, 84, 7, 18, 127, 92, 10, 33, 0, 36}}},
    {{"Cathedral"}, kReverbType3, 86, {{100, 92, 7, 9, 127, 120, 19, 36, 0, 36}}},
};

// The factory rows that the user rows start as.
constexpr int kUserChorusModel = 2;
constexpr int kUserReverbModel = 3;

template <typename Preset>
Preset FactoryRow(const Preset (&factory)[kFactoryEffectPresetCount], int row, int userModel) {
    if (row < kFactoryEffectPresetCount) {
        return factory[row];
    }
    // Models count from 0, so the chorus user rows copy "Chorus 3" and the reverb ones "Symphony
    // 1".
    Preset unnamed = factory[userModel];
    // A zero in front is enough to make the name read as empty. The other characters stay in the
    // row and are saved with it.
    unnamed.name[0] = '\0';
    return unnamed;
}

// Both kinds of row begin alike, but for the width of the type and the level.
template <typename Preset>
struct RowLayout {
    using Number = decltype(Preset::type);
    // Each offset builds on the one before. For the chorus, with a 12-byte name and 16-bit
    // numbers, they are 12, 14, 16 and, after 40 bytes of parameters, 56. Swapping two fields
    // would keep the file's size and signature, so old files would still be accepted but misread.
    static constexpr size_t kType = sizeof(EffectPresetName);
    static constexpr size_t kLevel = kType + sizeof(Number);
    static constexpr size_t kParams = kLevel + sizeof(Number);
    static constexpr size_t kEnd = kParams + EffectParamBlock::kImageSize;

    static void Save(const Preset& preset, std::span<uint8_t> image) {
        std::copy(preset.name.begin(), preset.name.end(), image.begin());
        StoreLittle<Number>(image, kType, preset.type);
        StoreLittle<Number>(image, kLevel, preset.level);
        preset.params.Save(image.subspan<kParams, EffectParamBlock::kImageSize>());
    }

    // Nothing is checked against a range here. When a chorus row is recalled, Merge drops the
    // parameters that do not fit.
    static void Load(Preset& preset, std::span<const uint8_t> image) {
        std::copy_n(image.begin(), preset.name.size(), preset.name.begin());
        preset.type = LoadLittle<Number>(image, kType);
        preset.level = LoadLittle<Number>(image, kLevel);
        preset.params.Load(image.subspan<kParams, EffectParamBlock::kImageSize>());
    }
};

}  // namespace

CChorusPreset CChorusPreset::Factory(int row) {
    return FactoryRow(kFactoryChorus, row, kUserChorusModel);
}

void CChorusPreset::Save(std::span<uint8_t, kImageSize> image) const {
    RowLayout<CChorusPreset>::Save(*this, image);
    // Follows the shared part, since a reverb row has no such field; it takes bytes 56 and 57.
    StoreLittle<int16_t>(image, RowLayout<CChorusPreset>::kEnd, reverbSend);
}

void CChorusPreset::Load(std::span<const uint8_t, kImageSize> image) {
    RowLayout<CChorusPreset>::Load(*this, image);
    reverbSend = LoadLittle<int16_t>(image, RowLayout<CChorusPreset>::kEnd);
}

CReverbPreset CReverbPreset::Factory(int row) {
    return FactoryRow(kFactoryReverb, row, kUserReverbModel);
}

void CReverbPreset::Save(std::span<uint8_t, kImageSize> image) const {
    RowLayout<CReverbPreset>::Save(*this, image);
}

void CReverbPreset::Load(std::span<const uint8_t, kImageSize> image) {
    RowLayout<CReverbPreset>::Load(*this, image);
}

}  // namespace tessavilan
