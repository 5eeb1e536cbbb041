#pragma once

#include <optional>

#include "platform/window/backend.h"

union _XEvent;

namespace tessavilan {

// Nothing for an event that is not a key press or mouse input that we use.
std::optional<BackendEvent> TranslateX11Input(_XEvent& event);

}  // namespace tessavilan
