#pragma once

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

// Taking the text of a score apart. Each Take removes what it returns from the front of the text.

namespace tessavilan {

inline bool Take(std::string_view& text, char character) {
    const bool found = text.starts_with(character);
    text.remove_prefix(found ? 1 : 0);
    return found;
}

// Up to the first of the characters, or all of it.
inline std::string_view TakeUntil(std::string_view& text, std::string_view characters) {
    const std::string_view front = text.substr(0, text.find_first_of(characters));
    text.remove_prefix(front.size());
    return front;
}

inline std::optional<int> TakeNumber(std::string_view& text, int low, int high) {
    int number = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    text.remove_prefix(result.ptr - text.data());
    return result.ec == std::errc() && number >= low && number <= high ? std::optional(number) : std::nullopt;
}

inline std::optional<int> ParseNumber(std::string_view text, int low, int high) {
    const std::optional<int> number = TakeNumber(text, low, high);
    return text.empty() ? number : std::nullopt;
}

// The words of a line, up to its comment.
inline std::vector<std::string_view> SplitWords(std::string_view line) {
    constexpr std::string_view kBlanks = " \t\r";
    std::vector<std::string_view> words;
    for (;;) {
        line.remove_prefix(std::min(line.find_first_not_of(kBlanks), line.size()));
        if (line.empty() || line.starts_with('#')) {
            return words;
        }
        words.push_back(TakeUntil(line, kBlanks));
    }
}

}  // namespace tessavilan
