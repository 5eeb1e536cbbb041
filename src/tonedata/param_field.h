// Tones and rhythm sets have two forms. In memory a parameter takes one byte, and a wider one a byte for
// each of its nibbles. In files the same parameters are a dense big-endian bit stream. A run of descriptor
// rows, one for each byte in memory, converts between the two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessavilan {

// Where one in-memory byte lies in its block's packed area. Bias, default and range are packed values.
//
// A nibble group has a row of -4 bits for each nibble but the last. The last nibble's row describes the
// whole value: its position, minus its width (-8 or -16), its bias, default and range.
struct CParamFieldDesc {
    static constexpr int kNibbleBits = 4;
    static constexpr int kCentre = 64;

    uint16_t byte = 0;
    int8_t bits = 0;
    uint8_t shift = 0;  // counted from the most significant bit
    uint16_t bias = 0;  // the packed value that means zero
    uint16_t defaultValue = 0;
    uint16_t minimum = 0;
    uint16_t maximum = 0;

    constexpr int Width() const { return bits < 0 ? -bits : bits; }

    // In-memory byte minus packed value: signed fields are all held centred on 64, whatever their bias.
    constexpr int ByteOffset() const { return minimum < bias && bias < kCentre ? kCentre - bias : 0; }
};

uint32_t GetParamFieldRaw(std::span<const uint8_t> packed, const CParamFieldDesc& row);

// Stores the low bits of the value; the neighbouring fields keep theirs.
void SetParamFieldRaw(std::span<uint8_t> packed, const CParamFieldDesc& row, uint32_t value);

uint32_t GetParamFieldByte(std::span<const uint8_t> packed, const CParamFieldDesc& row);

// A value that does not fit the field's width is replaced by the row's default.
void SetParamFieldByte(std::span<uint8_t> packed, const CParamFieldDesc& row, uint32_t value);

// Converts a whole block; `bytes` has one byte for each row. Neither direction enforces a row's range.
void PackedToBytes(std::span<const uint8_t> packed, std::span<const CParamFieldDesc> rows,
                   std::span<uint8_t> bytes);
void BytesToPacked(std::span<uint8_t> packed, std::span<const CParamFieldDesc> rows,
                   std::span<const uint8_t> bytes);

// Moves each value of a block in memory to the nearest one within its row's range.
void ClampBytes(std::span<const CParamFieldDesc> rows, std::span<uint8_t> bytes);

}  // namespace tessavilan
