/*
 * Finds a text by searching the language's table for a line that starts with its id, then takes
 * what stands between the quotes.
 */
#include "controls/string_table.h"

#include <span>
#include <string_view>

namespace tessavilan {

std::span<const uint8_t> EnglishStrings();
std::span<const uint8_t> JapaneseStrings();

std::string GetString(StringId id, Language language) {
    const std::string_view table =
        AsText(language == Language::Japanese ? JapaneseStrings() : EnglishStrings());
    // The line break and the space enclose the whole number, so 12 matches neither 112 nor 120.
    const std::string opening = Format("\n%u \"", static_cast<unsigned>(id));
    const size_t line = table.find(opening);
    if (line == std::string_view::npos) {
        return {};
    }

    const std::string_view rest = table.substr(line + opening.size());
    // Ends at the next quote, so a text cannot contain one.
    std::string text(rest.substr(0, rest.find('"')));
    constexpr std::string_view kLineBreak = "\\n";
    for (size_t at = text.find(kLineBreak); at != std::string::npos; at = text.find(kLineBreak, at)) {
        text.replace(at, kLineBreak.size(), 1, '\n');
    }
    return text;
}

}  // namespace tessavilan
