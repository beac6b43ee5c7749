#pragma once
// What happens to the app as a whole, raised by whoever runs it: the window (minimised or
// restored, closed) and the script runner ("leave", "return", "restart"). A crash raises nothing.
// Subscriptions last for the game session.
#include "engine/Event.h"

namespace ok {

class AppLifecycle {
public:
    // true: the app goes to the background; false: it is in front again.
    static Event<bool>& OnPause();
    // The app is quitting normally; the session ends right after.
    static Event<>& OnQuit();

    static void Pause(bool paused) { OnPause().Invoke(paused); }
    static void Quit();
};

}  // namespace ok
