#pragma once

#include <memory>

// Xlib's name for a connection. Its header, which defines many short macros, stays out of ours.
struct _XDisplay;

namespace tessavilan {

struct X11DisplayCloser {
    void operator()(_XDisplay* display) const;
};

using X11Display = std::unique_ptr<_XDisplay, X11DisplayCloser>;

// A connection of its own, on which protocol errors are ignored. Null without a display. Any thread.
X11Display OpenX11Display();

}  // namespace tessavilan
