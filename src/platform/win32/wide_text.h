#pragma once

#include <string>
#include <string_view>

namespace tessavilan {

// Our texts are UTF-8; the system's wide calls take UTF-16. A malformed sequence becomes U+FFFD either way.
// Any thread.
std::wstring ToWide(std::string_view text);
std::string FromWide(std::wstring_view text);

}  // namespace tessavilan
