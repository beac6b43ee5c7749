#pragma once
// What happens to the app as a whole, raised by whoever runs it: the window (minimised, focus
// lost or about to be suspended, restored, closed) and the script runner ("leave", "return",
// "restart"). A crash raises nothing. A repeated report of the same state is passed on once.
// Subscriptions last for the game session.
#include "engine/Event.h"

namespace ok {

class AppLifecycle {
public:
    // true: the app goes to the background; false: it is in front again.
    static Event<bool>& OnPause();
    // The app is quitting normally; the session ends right after.
    static Event<>& OnQuit();

    // backgroundSeconds: how long the app was away, on a steady clock, for the return.
    static void Pause(bool paused, double backgroundSeconds = 0.0);
    static void Quit();
    [[nodiscard]] static bool Paused();
    // The length of the last stay in the background (0 before the first return).
    [[nodiscard]] static double LastBackgroundSeconds();
};

}  // namespace ok
