#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tessavilan {

// Types of the chorus/delay unit.
inline constexpr int kChorusTypeChorus = 1;
inline constexpr int kChorusTypeDelay = 2;

// Types of the reverb unit. Only stored presets reach the first.
inline constexpr int kReverbType1 = 1;
inline constexpr int kReverbType2 = 2;
inline constexpr int kReverbType3 = 3;
inline constexpr int kReverbType4 = 4;

inline constexpr int kMaxEffectLevel = 127;

// What the fields of a block mean to each kind of effect.
enum class ChorusField { Rate, Depth, Feedback, Phase, PreDelay, FilterType, Cutoff };
enum class DelayField {
    TimeCenter,
    TimeLeft,
    TimeRight,
    HfDamp,
    Feedback,
    LevelCenter,
    LevelLeft,
    LevelRight
};
enum class Reverb1Field { Character, Time, Filter, DelayFeedback };
enum class ReverbField {  // Types 2, 3 and 4.
    PreDelay,
    Time,
    Size,
    HighCut,
    Density,
    Diffusion,
    LfDampFreq,
    LfDampGain,
    HfDampFreq,
    HfDampGain,
};

// Travels beside a block: bit n selects field n.
using EffectFieldMask = uint32_t;

// Every field that an effect could have; the last four of a block are spare.
inline constexpr EffectFieldMask kAllEffectFields = 0xFFFF;

// `field` is one of the enumerations above, or a field's number.
template <typename Field>
constexpr EffectFieldMask FieldMask(Field field) {
    return EffectFieldMask{1} << static_cast<int>(field);
}

// The values that a field accepts.
struct EffectFieldRange {
    int16_t min;
    int16_t max;
};

// The parameters of one effect type, as presets, performances and the units exchange them.
struct EffectParamBlock {
    static constexpr size_t kFieldCount = 20;
    static constexpr size_t kImageSize = kFieldCount * sizeof(int16_t);

    std::array<int16_t, kFieldCount> fields{};

    // Indexed by one of the enumerations above, or by a field's number.
    template <typename Field>
    constexpr int16_t& operator[](Field field) {
        return fields[static_cast<size_t>(field)];
    }

    template <typename Field>
    constexpr int16_t operator[](Field field) const {
        return fields[static_cast<size_t>(field)];
    }

    bool operator==(const EffectParamBlock&) const = default;

    // The stored form: the fields in order, little-endian.
    void Save(std::span<uint8_t, kImageSize> image) const;
    void Load(std::span<const uint8_t, kImageSize> image);

    // Takes over the selected fields of `from`, but for those that lie outside their range. Fields past the
    // end of `ranges` mean nothing to the effect and are carried as they are.
    void Merge(const EffectParamBlock& from, EffectFieldMask mask, std::span<const EffectFieldRange> ranges);
};

// A block that holds one value, to go with FieldMask(field).
template <typename Field>
constexpr EffectParamBlock BlockWithField(Field field, int value) {
    EffectParamBlock block;
    block[field] = static_cast<int16_t>(value);
    return block;
}

}  // namespace tessavilan
