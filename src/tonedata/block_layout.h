// Turns a block's table into its descriptor rows and its initial image, at compile time.
#pragma once

#include <cstdlib>
#include <initializer_list>

#include "tonedata/param_block.h"

namespace tessavilan {

// The row of a value that has `bits` bits from bit `bit` on.
constexpr CParamFieldDesc MakeFieldRow(int bit, int bits) {
    CParamFieldDesc row;
    row.byte = static_cast<uint16_t>(bit / 8);
    row.shift = static_cast<uint8_t>(bit % 8);
    row.bits = static_cast<int8_t>(bits);
    return row;
}

template <size_t Size>
constexpr void AddFieldElement(BlockLayout<Size>& layout, const BlockField& field, int i, int j) {
    constexpr int kNibbleBits = CParamFieldDesc::kNibbleBits;
    const int last = field.ByteCount() - 1;
    const int bit = field.BitOf(i, j);
    CParamFieldDesc* rows = layout.rows.data() + field.ByteOf(i, j);

    for (int n = 0; n < last; ++n) {
        rows[n] = MakeFieldRow(bit + n * kNibbleBits, -kNibbleBits);
    }
    CParamFieldDesc& row = rows[last];
    row = MakeFieldRow(bit, last == 0 ? field.bits : -field.bits);
    row.bias = static_cast<uint16_t>(field.bias);
    row.defaultValue = static_cast<uint16_t>(field.DefaultOf(i));
    row.minimum = static_cast<uint16_t>(field.minimum);
    row.maximum = static_cast<uint16_t>(field.maximum);

    field.Write(layout.initial.data(), row.defaultValue + (last == 0 ? row.ByteOffset() : -row.bias), i, j);
}

// Whether every byte has a row, and the fields follow one another without a gap inside the packed area.
constexpr bool FieldsTileBlock(std::span<const CParamFieldDesc> rows, size_t packedSize) {
    int end = 0;
    for (const CParamFieldDesc& row : rows) {
        if (row.bits == -CParamFieldDesc::kNibbleBits) {
            continue;
        }
        if (row.bits == 0 || 8 * row.byte + row.shift != end) {
            return false;
        }
        end += row.Width();
    }
    return static_cast<size_t>(end) <= 8 * packedSize;
}

// The initial image holds each field's default, and then whatever `adjust(bytes)` writes over them.
template <class Block, class Adjust>
constexpr BlockLayout<Block::kSize> MakeBlockLayout(std::initializer_list<BlockField> fields, Adjust adjust) {
    BlockLayout<Block::kSize> layout;
    for (const BlockField& field : fields) {
        for (int i = 0; i < field.outer.count; ++i) {
            for (int j = 0; j < field.inner.count; ++j) {
                AddFieldElement(layout, field, i, j);
            }
        }
    }
    if (!FieldsTileBlock(layout.rows, Block::kPackedSize)) {
        std::abort();  // no constant expression: a mistyped table does not compile
    }
    adjust(layout.initial.data());
    return layout;
}

template <class Block>
constexpr BlockLayout<Block::kSize> MakeBlockLayout(std::initializer_list<BlockField> fields) {
    return MakeBlockLayout<Block>(fields, [](uint8_t*) {});
}

#define TESSAVILAN_LIST_FIELD(name, ...) k##name,

// In the definition of a block's kLayout: the rows of its table, each followed by a comma.
#define TESSAVILAN_BLOCK_FIELDS(TABLE) \
    TABLE(TESSAVILAN_LIST_FIELD, TESSAVILAN_LIST_FIELD, TESSAVILAN_LIST_FIELD)

}  // namespace tessavilan
