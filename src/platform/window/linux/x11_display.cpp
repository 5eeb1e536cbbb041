#include "platform/window/linux/x11_display.h"

#include "platform/lock.h"
#include "platform/window/linux/keep_loaded.h"

#include <X11/Xlibint.h>

namespace tessavilan {
namespace {

// Xlib keeps tables for all connections, and guards them only if the host asked it to.
CLock g_connectionLock;

Bool DiscardError(Display* /*display*/, XErrorEvent* /*event*/, xError* /*error*/) {
    return False;
}

}  // namespace

void X11DisplayCloser::operator()(Display* display) const {
    const CLockGuard guard(g_connectionLock);
    XCloseDisplay(display);
}

X11Display OpenX11Display() {
    const CLockGuard guard(g_connectionLock);
    KeepLoaded("libX11.so.6");
    KeepLoaded("libXext.so.6");
    X11Display display(XOpenDisplay(nullptr));
    // Errors are to be expected: a host may destroy its window, and ours with it, before it closes the
    // editor. Xlib's error handler, which as a rule ends the process, belongs to the host; this hook acts
    // before it, and on this connection alone.
    for (int error = BadRequest; display && error <= BadImplementation; ++error) {
        XESetWireToError(display.get(), error, DiscardError);
    }
    return display;
}

}  // namespace tessavilan
