#pragma once
// What the panels need to know of the tutorial. The tutorial lives with the battle; it answers
// these once it is set up. Unset answers mean "no tutorial running".
#include <functional>

namespace ok {

// The answers are held by the game session.
struct UiTutorial {
    // The tutorial forces the very first purchase (the buy panel cannot be closed).
    static std::function<bool()>& isForcingFirstBuy();
    // The forced purchase has been made: the tutorial moves on to watching the first wave.
    static std::function<void()>& onForcedBuyDone();

    static bool ForcingFirstBuy() {
        const auto& forcing = isForcingFirstBuy();
        return forcing && forcing();
    }
    static void Reset() {
        isForcingFirstBuy() = nullptr;
        onForcedBuyDone() = nullptr;
    }
};

}  // namespace ok
