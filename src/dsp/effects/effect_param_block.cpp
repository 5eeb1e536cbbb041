/*
 * Stores a block as little-endian 16-bit numbers, reads it back, and merges chosen fields of one
 * block into another.
 */
#include "dsp/effects/effect_param_block.h"

#include "platform/byte_order.h"

namespace tessavilan {

void EffectParamBlock::Save(std::span<uint8_t, kImageSize> image) const {
    for (size_t field = 0; field < kFieldCount; ++field) {
        StoreLittle<int16_t>(image, field * sizeof(int16_t), fields[field]);
    }
}

// Takes the numbers as they stand; ranges are applied only in Merge.
void EffectParamBlock::Load(std::span<const uint8_t, kImageSize> image) {
    for (size_t field = 0; field < kFieldCount; ++field) {
        fields[field] = LoadLittle<int16_t>(image, field * sizeof(int16_t));
    }
}

void EffectParamBlock::Merge(const EffectParamBlock& from, EffectFieldMask mask,
                             std::span<const EffectFieldRange> ranges) {
    for (size_t field = 0; field < kFieldCount; ++field) {
        const int16_t value = from[field];
        const bool fits =
            field >= ranges.size() || (value >= ranges[field].min && value <= ranges[field].max);
        // Fields are judged one by one: with seven ranges and a full mask, an out-of-range field 6
        // keeps its old value, while field 9 is copied whatever it holds.
        if ((mask & FieldMask(field)) != 0 && fits) {
            fields[field] = value;
        }
    }
}

}  // namespace tessavilan
