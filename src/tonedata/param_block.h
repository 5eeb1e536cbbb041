// A block of a tone or rhythm set is described once, by a table with a row for each field:
//
//     FIELD(name, byte, bit, bits, bias, minimum, maximum, default)
//     ARRAY(name, repeat, byte, bit, ...)           a field with one index
//     GRID(name, repeat, repeat, byte, bit, ...)    a field with two
//
// `byte` is the field's place in memory, `bit` and `bits` its place and width in the packed area; the rest
// are packed values. An array may end with a default for each element. The table gives the block its
// Get<name> and Set<name>, its descriptor rows and its initial image.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "tonedata/param_field.h"

namespace tessavilan {

// How an indexed field repeats: its number of elements and the distance from one to the next.
struct FieldRepeat {
    int count = 1;
    int bytes = 0;
    int bits = 0;
};

// One row of a block's table.
struct BlockField {
    static constexpr int kSharedDefault = -1;

    FieldRepeat outer;
    FieldRepeat inner;
    int byte;
    int bit;
    int bits;
    int bias;
    int minimum;
    int maximum;
    int firstDefault;
    int laterDefaults[4] = {kSharedDefault};

    // Fields of 8 bits and more take a byte for each nibble.
    constexpr int ByteCount() const { return bits < 8 ? 1 : bits / CParamFieldDesc::kNibbleBits; }
    constexpr int ByteOf(int i, int j) const { return byte + i * outer.bytes + j * inner.bytes; }
    constexpr int BitOf(int i, int j) const { return bit + i * outer.bits + j * inner.bits; }
    constexpr int DefaultOf(int i) const {
        return i == 0 || laterDefaults[0] == kSharedDefault ? firstDefault : laterDefaults[i - 1];
    }

    // A single byte reads as it is held (64 for a signed zero); a nibble group reads without its bias.
    constexpr int Read(const uint8_t* block, int i = 0, int j = 0) const {
        const uint8_t* held = block + ByteOf(i, j);
        if (ByteCount() == 1) {
            return *held;
        }
        int value = 0;
        for (int n = 0; n < ByteCount(); ++n) {
            value = value << CParamFieldDesc::kNibbleBits | (held[n] & 0xF);
        }
        return value - bias;
    }

    constexpr void Write(uint8_t* block, int value, int i = 0, int j = 0) const {
        uint8_t* held = block + ByteOf(i, j);
        if (ByteCount() == 1) {
            *held = static_cast<uint8_t>(bits == 1 ? value != 0 : value);
            return;
        }
        value += bias;
        for (int n = ByteCount(); n-- > 0; value >>= CParamFieldDesc::kNibbleBits) {
            held[n] = static_cast<uint8_t>(value & 0xF);
        }
    }
};

// What a block's table works out to (see block_layout.h).
template <size_t Size>
struct BlockLayout {
    std::array<CParamFieldDesc, Size> rows{};
    std::array<uint8_t, Size> initial{};
};

// The bytes of one block, and what all blocks can do. Accessors check neither values nor indexes.
// Plain data: any thread, one at a time.
template <class Block, size_t Size, size_t PackedSize>
class CParamBlock {
public:
    static constexpr size_t kSize = Size;
    static constexpr size_t kPackedSize = PackedSize;

    CParamBlock() { SetDefault(); }

    void SetDefault() { m_bytes = Block::kLayout.initial; }
    void Copy(const Block& other) { *this = other; }
    void BringIntoRange() { ClampBytes(Block::kLayout.rows, m_bytes); }

    // Both take the block's packed area from the front of the span, and return what follows it.
    std::span<uint8_t> Pack(std::span<uint8_t> packed) const {
        BytesToPacked(packed.first(PackedSize), Block::kLayout.rows, m_bytes);
        return packed.subspan(PackedSize);
    }
    std::span<const uint8_t> Unpack(std::span<const uint8_t> packed) {
        PackedToBytes(packed.first(PackedSize), Block::kLayout.rows, m_bytes);
        return packed.subspan(PackedSize);
    }

    bool operator==(const CParamBlock&) const = default;

protected:
    std::array<uint8_t, Size> m_bytes;
};

// A block that begins with a name of 12 characters, padded with blanks.
template <class Block, size_t Size, size_t PackedSize>
class CNamedParamBlock : public CParamBlock<Block, Size, PackedSize> {
public:
    static constexpr size_t kNameLength = 12;
    static constexpr BlockField kName{{kNameLength, 1, 7}, {}, 0, 0, 7, 0, ' ', 127, ' '};

    // All 12 characters, as a view into the block.
    std::string_view GetName() const {
        return {reinterpret_cast<const char*>(this->m_bytes.data()), kNameLength};
    }

    // A longer text is cut.
    void SetName(std::string_view name) { WriteName(this->m_bytes.data(), name); }

    static constexpr void WriteName(uint8_t* block, std::string_view name) {
        for (size_t i = 0; i < kNameLength; ++i) {
            block[i] = static_cast<uint8_t>(i < name.size() ? name[i] : ' ');
        }
    }
};

#define TESSAVILAN_FIELD_MEMBERS(name, ...)                   \
    static constexpr BlockField k##name{{}, {}, __VA_ARGS__}; \
    int Get##name() const {                                   \
        return k##name.Read(m_bytes.data());                  \
    }                                                         \
    void Set##name(int value) {                               \
        k##name.Write(m_bytes.data(), value);                 \
    }

#define TESSAVILAN_ARRAY_MEMBERS(name, repeat, ...)               \
    static constexpr BlockField k##name{repeat, {}, __VA_ARGS__}; \
    int Get##name(int i) const {                                  \
        return k##name.Read(m_bytes.data(), i);                   \
    }                                                             \
    void Set##name(int i, int value) {                            \
        k##name.Write(m_bytes.data(), value, i);                  \
    }

#define TESSAVILAN_GRID_MEMBERS(name, ...)            \
    static constexpr BlockField k##name{__VA_ARGS__}; \
    int Get##name(int i, int j) const {               \
        return k##name.Read(m_bytes.data(), i, j);    \
    }                                                 \
    void Set##name(int i, int j, int value) {         \
        k##name.Write(m_bytes.data(), value, i, j);   \
    }

// In a block's class: the members that its table gives it.
#define TESSAVILAN_BLOCK_MEMBERS(TABLE)      \
    static const BlockLayout<kSize> kLayout; \
    TABLE(TESSAVILAN_FIELD_MEMBERS, TESSAVILAN_ARRAY_MEMBERS, TESSAVILAN_GRID_MEMBERS)

}  // namespace tessavilan
