/*
 * Converts text between UTF-8 and UTF-32. Decoding takes one character at a time through
 * DecodeFirst and puts U+FFFD for a byte that starts no valid sequence, so malformed input never
 * stops it. SequenceLength serves both directions: it sizes what is written, and it exposes
 * sequences longer than their character needs.
 */
#include "platform/window/utf8.h"

#include <bit>
#include <cstdint>
#include <optional>

namespace tessavilan {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr size_t kLongestSequence = 4;
constexpr int kBitsPerTailByte = 6;

size_t SequenceLength(char32_t character) {
    return character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
}

// The character at the start of a text that is not empty.
std::optional<char32_t> DecodeFirst(std::string_view text) {
    const auto lead = static_cast<uint8_t>(text[0]);
    // The leading one bits of the first byte give the length: 0xE2 is 11100010, so 3. ASCII has
    // none, and a lone tail byte has one, which is refused below.
    const auto length = static_cast<size_t>(std::countl_one(lead));
    if (length == 0) {
        return lead;
    }
    if (length == 1 || length > kLongestSequence || length > text.size()) {
        return std::nullopt;
    }
    char32_t character = lead & (0x7Fu >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto tail = static_cast<uint8_t>(text[i]);
        if (std::countl_one(tail) != 1) {
            return std::nullopt;
        }
        character = character << kBitsPerTailByte | (tail & 0x3Fu);
    }
    const bool surrogate = character >= kFirstSurrogate && character <= kLastSurrogate;
    // Refuses overlong forms too: C0 80 decodes to 0, which needs one byte and not two.
    if (SequenceLength(character) != length || surrogate || character > kLastCharacter) {
        return std::nullopt;
    }
    return character;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        const std::optional<char32_t> character = DecodeFirst(text);
        characters += character.value_or(kReplacement);
        // After a failure only one byte is skipped, so that a good character right behind it
        // survives: E2 41 gives U+FFFD and then A.
        text.remove_prefix(character ? SequenceLength(*character) : 1);
    }
    return characters;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string bytes;
    for (const char32_t character : text) {
        const size_t length = SequenceLength(character);
        // For length 3 this is 0x1FE0, and the cast to char keeps only 0xE0. U+20AC thus becomes
        // E2 82 AC.
        const uint32_t leadBits = length == 1 ? 0 : 0xFF00u >> length;
        size_t shift = (length - 1) * kBitsPerTailByte;
        bytes += static_cast<char>(leadBits | character >> shift);
        while (shift > 0) {
            shift -= kBitsPerTailByte;
            bytes += static_cast<char>(0x80u | (character >> shift & 0x3Fu));
        }
    }
    return bytes;
}

}  // namespace tessavilan
