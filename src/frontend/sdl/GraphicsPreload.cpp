#include "frontend/sdl/GraphicsPreload.h"

#include <dlfcn.h>

namespace ok {

namespace {

// The system's own names, as SDL and the GL dispatcher ask for them; a later dlopen of the same
// library (by name or by a hard link of the same file) only counts one more user.
constexpr const char* kLibraries[] = {
    "libGL.so.1",
    "libGLX_mesa.so.0",
#if defined(__x86_64__)
    "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
#elif defined(__aarch64__)
    "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
#endif
    "/usr/lib64/dri/swrast_dri.so",
};

}  // namespace

void PreloadGraphicsLibraries() {
    for (const char* library : kLibraries) {
        // Never closed: the window's GL context takes them over.
        if (dlopen(library, RTLD_NOW | RTLD_LOCAL) == nullptr) dlerror();
    }
}

}  // namespace ok
