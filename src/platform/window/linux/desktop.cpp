#include <cstdlib>
#include <string_view>

#include "platform/window/error_box.h"
#include "platform/window/window_system.h"

namespace tessavilan {

void ShowStartupError(const std::string& caption, const std::string& text, uint32_t timeoutMs,
                      uint32_t waitMs) {
    ShowErrorWindow({caption, text}, timeoutMs, waitMs);
}

// From the environment, in gettext's order: the locale of the process is the host's business.
Language UserLanguage() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* const value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            const std::string_view locale = value;
            return locale.substr(0, locale.find_first_of("_.@:")) == "ja" ? Language::Japanese
                                                                          : Language::English;
        }
    }
    return Language::English;
}

}  // namespace tessavilan
