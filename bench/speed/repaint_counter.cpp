#include "repaint_counter.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <atomic>

namespace tessavilan {
namespace {

std::atomic<int> g_repaints = 0;

}  // namespace

int CountRepaints() {
    return g_repaints;
}

}  // namespace tessavilan

// The program exports this, so that a plug-in finds it ahead of Xlib's own.
extern "C" [[gnu::visibility("default")]] int XPutImage(Display* display, Drawable target, GC context,
                                                        XImage* image, int fromX, int fromY, int toX, int toY,
                                                        unsigned width, unsigned height) {
    static const auto putImage = reinterpret_cast<decltype(&XPutImage)>(dlsym(RTLD_NEXT, "XPutImage"));
    ++tessavilan::g_repaints;
    return putImage(display, target, context, image, fromX, fromY, toX, toY, width, height);
}
