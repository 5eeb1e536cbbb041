/*
 * Reads and writes integers in a byte order fixed by the caller, whatever the order of the
 * machine. Two general templates do the work byte by byte; the Little and Big forms only choose
 * the order, and the Append forms first make room at the end of a vector.
 */
#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace tessavilan {

// Integers in file images. The caller has checked that the bytes at `offset` exist.

template <std::integral T, std::endian kOrder>
constexpr T LoadInteger(std::span<const uint8_t> bytes, size_t offset) {
    // Gathers the bytes from the most significant down, in an unsigned type so that no shift meets
    // a sign. The final cast restores it: FF FE, read big-endian as int16_t, is -2.
    uint64_t value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) {
        value = value << 8 | bytes[offset + (kOrder == std::endian::big ? i : sizeof(T) - 1 - i)];
    }
    return static_cast<T>(value);
}

template <std::integral T, std::endian kOrder>
constexpr void StoreInteger(std::span<uint8_t> bytes, size_t offset, T value) {
    // Here i counts from the least significant byte: 0x1234 as uint16_t is stored as 34 12
    // little-endian and 12 34 big-endian.
    for (size_t i = 0; i < sizeof(T); ++i) {
        bytes[offset + (kOrder == std::endian::little ? i : sizeof(T) - 1 - i)] =
            static_cast<uint8_t>(static_cast<uint64_t>(value) >> 8 * i);
    }
}

template <std::integral T>
constexpr T LoadLittle(std::span<const uint8_t> bytes, size_t offset = 0) {
    return LoadInteger<T, std::endian::little>(bytes, offset);
}

template <std::integral T>
constexpr T LoadBig(std::span<const uint8_t> bytes, size_t offset = 0) {
    return LoadInteger<T, std::endian::big>(bytes, offset);
}

// The width is always spelled out: StoreLittle<uint16_t>(image, 20, bank).
template <std::integral T>
constexpr void StoreLittle(std::span<uint8_t> bytes, size_t offset, std::type_identity_t<T> value) {
    StoreInteger<T, std::endian::little>(bytes, offset, value);
}

template <std::integral T>
constexpr void StoreBig(std::span<uint8_t> bytes, size_t offset, std::type_identity_t<T> value) {
    StoreInteger<T, std::endian::big>(bytes, offset, value);
}

template <std::integral T>
void AppendLittle(std::vector<uint8_t>& bytes, std::type_identity_t<T> value) {
    // The vector has to grow before it is passed on as a span, because growing may move its bytes.
    bytes.resize(bytes.size() + sizeof(T));
    StoreLittle<T>(bytes, bytes.size() - sizeof(T), value);
}

template <std::integral T>
void AppendBig(std::vector<uint8_t>& bytes, std::type_identity_t<T> value) {
    bytes.resize(bytes.size() + sizeof(T));
    StoreBig<T>(bytes, bytes.size() - sizeof(T), value);
}

}  // namespace tessavilan
