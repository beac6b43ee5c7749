#pragma once
// The back key (Escape on a keyboard, the system back button on a phone) acts like a tap
// beside the topmost open panel: a dismissable panel closes through the popup manager (the one
// a tap outside would close), the tower upgrade panel closes too, and a panel that must be
// answered (the lose panel, a reward) stays open.
#include <SDL.h>

namespace ok {

class Popup;

class BackKey {
public:
    static bool IsBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }
    // True when the press went to a panel; false when nothing could be closed.
    static bool Press();
    // The open registered panel drawn above all others (the latest in the interface's
    // hierarchy), or null.
    static Popup* TopmostOpenPopup();
};

}  // namespace ok
