#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tessavilan {

// printf into a string of whatever length it takes.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);

// Folds ASCII letters only, whatever the host's locale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Without the blanks, tabs and line ends at either end.
std::string_view Trim(std::string_view text);

inline std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace tessavilan
