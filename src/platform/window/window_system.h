#pragma once

#include <memory>
#include <string>

#include "platform/window/backend.h"

// What each system's folder provides, besides OpenGlyphSource. Any thread.

namespace tessavilan {

// A child of the host's window, at its top left corner. Null without a display.
std::unique_ptr<CWindowBackend> OpenEmbeddedWindow(void* hostWindow, Size size);

struct TopLevelStyle {
    std::string title;
    Size size;
    bool framed = true;        // with the desktop's title bar, or bare like a splash screen
    int32_t cornerRadius = 0;  // of a bare window
};

// A window of its own in the middle of the desktop. Null without a display.
std::unique_ptr<CWindowBackend> OpenTopLevelWindow(const TopLevelStyle& style);

// Shows an error while no editor is open, in a box that closes by itself after `timeoutMs`. Returns when the
// user has dismissed it or after `waitMs`, leaving it up.
void ShowStartupError(const std::string& caption, const std::string& text, uint32_t timeoutMs,
                      uint32_t waitMs);

enum class Language { English, Japanese };

Language UserLanguage();

}  // namespace tessavilan
