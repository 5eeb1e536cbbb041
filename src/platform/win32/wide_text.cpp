/*
 * Converts between UTF-8 and UTF-16 with two calls each way, the first to measure and the second
 * to fill.
 */
#include "platform/win32/wide_text.h"

#include <windows.h>

namespace tessavilan {

std::wstring ToWide(std::string_view text) {
    const int length = static_cast<int>(text.size());
    // The length is passed, so no terminator is counted: the two bytes of "é" give one wide
    // character, and empty text gives an empty string.
    std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string FromWide(std::wstring_view text) {
    const int length = static_cast<int>(text.size());
    std::string narrow(WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr),
                       '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, narrow.data(), static_cast<int>(narrow.size()),
                        nullptr, nullptr);
    return narrow;
}

}  // namespace tessavilan
