#pragma once

#include <dlfcn.h>

namespace tessavilan {

// Lets a library that the plug-in links stay in the process when the plug-in is unloaded. Xlib and Fontconfig
// build tables for the life of the process, which would leak at every unloading; freeing them is not open to
// us, since the host may be using them too. Any thread.
inline void KeepLoaded(const char* library) {
    if (void* const handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) {
        dlclose(handle);
    }
}

}  // namespace tessavilan
