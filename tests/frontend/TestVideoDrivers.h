#pragma once
// The drivers every front-end test draws with: off screen, silent. Under the sanitizer the GL
// stack of the offscreen driver leaks inside the system's graphics libraries, which the leak
// checker would blame on us, so that run draws with SDL's own rasteriser instead.
#include <SDL.h>

namespace ok::test {

inline void UseTestVideoDrivers() {
#if defined(__SANITIZE_ADDRESS__)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
#endif
    // CTest sets these; a test run by hand (or a runner that drops them) still draws off screen.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
}

}  // namespace ok::test
