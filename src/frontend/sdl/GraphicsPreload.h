#pragma once
// The graphics libraries a window's first frame needs, mapped ahead of it.

namespace ok {

// Maps the GL dispatcher, the Mesa GLX vendor and its DRI driver (with the shader compiler behind
// it) on the calling thread and keeps them loaded, so that the window's own start on the main
// thread finds them mapped and relocated: that was a third of the time to the first frame. Meant
// for a thread of its own while the game sets itself up; whatever this system lacks is skipped.
void PreloadGraphicsLibraries();

}  // namespace ok
