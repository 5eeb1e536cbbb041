/*
 * Formats, compares and trims text; comparing and trimming follow fixed ASCII rules.
 */
#include "platform/text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace tessavilan {

std::string Format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // The first pass only measures and the second writes. Each uses up the argument list, so it is
    // started anew. A negative length, which reports an error, gives an empty string.
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);

    std::string text(std::max(length, 0), '\0');
    va_start(arguments, format);
    // The extra byte is for the terminator, which falls on the string's own.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return fold(x) == fold(y); });
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace tessavilan
