/*
 * Moves values between a big-endian bit stream and bytes in memory, led by a run of descriptor
 * rows. An access to the stream gathers the bytes around a field into one number, then shifts and
 * masks it. Packing and clamping depend on the order of the rows: the nibbles of a wide value
 * build up from row to row, until the row that describes the whole value closes the group.
 */
#include "tonedata/param_field.h"

#include <algorithm>

namespace tessavilan {
namespace {

constexpr int kNibbleBits = CParamFieldDesc::kNibbleBits;

constexpr uint32_t Mask(int width) {
    return (uint32_t{1} << width) - 1;
}

// The bytes that a field touches (three at most), as one big-endian number.
struct FieldWindow {
    size_t byteCount;
    int bitsAfterField;
    uint32_t value;
};

// Seven bits from shift 6 end at bit 13, so two bytes are read and 3 bits are left after the
// field. The bytes must lie within the span.
FieldWindow ReadWindow(std::span<const uint8_t> packed, const CParamFieldDesc& row) {
    const int end = row.shift + row.Width();
    const int byteCount = (end + 7) / 8;
    FieldWindow window{static_cast<size_t>(byteCount), 8 * byteCount - end, 0};
    for (const uint8_t byte : packed.subspan(row.byte, window.byteCount)) {
        window.value = window.value << 8 | byte;
    }
    return window;
}

}  // namespace

uint32_t GetParamFieldRaw(std::span<const uint8_t> packed, const CParamFieldDesc& row) {
    const FieldWindow window = ReadWindow(packed, row);
    return window.value >> window.bitsAfterField & Mask(row.Width());
}

void SetParamFieldRaw(std::span<uint8_t> packed, const CParamFieldDesc& row, uint32_t value) {
    const FieldWindow window = ReadWindow(packed, row);
    const uint32_t mask = Mask(row.Width()) << window.bitsAfterField;
    uint32_t merged = (window.value & ~mask) | (value << window.bitsAfterField & mask);
    // The lowest byte of the number belongs last in the stream, so the bytes are written back to
    // front.
    for (size_t i = window.byteCount; i-- > 0; merged >>= 8) {
        packed[row.byte + i] = static_cast<uint8_t>(merged);
    }
}

uint32_t GetParamFieldByte(std::span<const uint8_t> packed, const CParamFieldDesc& row) {
    return GetParamFieldRaw(packed, row) + static_cast<uint32_t>(row.ByteOffset());
}

void SetParamFieldByte(std::span<uint8_t> packed, const CParamFieldDesc& row, uint32_t value) {
    // A value below the offset wraps, and so fails the same test as one that is too large.
    const uint32_t raw = value - static_cast<uint32_t>(row.ByteOffset());
    SetParamFieldRaw(packed, row, raw <= Mask(row.Width()) ? raw : row.defaultValue);
}

void PackedToBytes(std::span<const uint8_t> packed, std::span<const CParamFieldDesc> rows,
                   std::span<uint8_t> bytes) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const CParamFieldDesc& row = rows[i];
        // The last row of a nibble group covers the whole value, so only its low nibble is kept:
        // 0xA5 gives 0xA from the first row and 5 from the last.
        bytes[i] = static_cast<uint8_t>(row.bits >= 0 ? GetParamFieldByte(packed, row)
                                                      : GetParamFieldRaw(packed, row) & Mask(kNibbleBits));
    }
}

void BytesToPacked(std::span<uint8_t> packed, std::span<const CParamFieldDesc> rows,
                   std::span<const uint8_t> bytes) {
    // Bits that no field covers come out as 0, whatever the buffer held.
    std::fill(packed.begin(), packed.end(), uint8_t{0});

    uint32_t group = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const CParamFieldDesc& row = rows[i];
        if (row.bits >= 0) {
            SetParamFieldByte(packed, row, bytes[i]);
            continue;
        }
        // A byte that is no nibble pushes the whole value out of range, so that the default is stored.
        group = bytes[i] > Mask(kNibbleBits) ? UINT32_MAX : group << kNibbleBits | bytes[i];
        if (row.Width() > kNibbleBits) {
            SetParamFieldByte(packed, row, group);
            group = 0;
        }
    }
}

void ClampBytes(std::span<const CParamFieldDesc> rows, std::span<uint8_t> bytes) {
    uint32_t group = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const CParamFieldDesc& row = rows[i];
        if (row.bits >= 0) {
            const int offset = row.ByteOffset();
            // The range is in packed terms, so the offset comes off first. Signed arithmetic takes
            // a byte below the offset to the minimum, where an unsigned one would wrap.
            bytes[i] =
                static_cast<uint8_t>(std::clamp<int>(bytes[i] - offset, row.minimum, row.maximum) + offset);
            continue;
        }
        group = group << kNibbleBits | std::min<uint32_t>(bytes[i], Mask(kNibbleBits));
        if (row.Width() > kNibbleBits) {
            group = std::clamp<uint32_t>(group, row.minimum, row.maximum);
            // Goes back from the lowest nibble, at this row, to the ones before it. The shifts
            // also leave the group at 0 for the next field, as long as the maximum fits the width.
            for (int n = 0; n < row.Width() / kNibbleBits; ++n, group >>= kNibbleBits) {
                bytes[i - n] = static_cast<uint8_t>(group & Mask(kNibbleBits));
            }
        }
    }
}

}  // namespace tessavilan
