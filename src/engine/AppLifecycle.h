#pragma once
// What the device tells the app about itself: it went to the background (minimised, lost focus,
// about to be suspended), came back, or is closing. The window and the headless runner report
// here; the battle listens. A repeated report of the same state is passed on once.
#include "engine/Event.h"

namespace ok {

class AppLifecycle {
public:
    // true: going to the background; false: back in front.
    static Event<bool>& OnApplicationPause();
    static Event<>& OnApplicationQuit();

    // backgroundSeconds: how long the app was away, on a steady clock, for the return.
    static void Pause(bool paused, double backgroundSeconds = 0.0);
    static void Quit();
    [[nodiscard]] static bool Paused();
    // The length of the last stay in the background (0 before the first return).
    [[nodiscard]] static double LastBackgroundSeconds();
};

}  // namespace ok
