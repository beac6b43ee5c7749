#pragma once
// What the panels need to know of the tutorial. The tutorial lives with the battle; it answers
// these once it is set up. Unset answers mean "no tutorial running".
#include <functional>

namespace ok {

struct UiTutorial {
    // The tutorial forces the very first purchase (the buy panel cannot be closed).
    static inline std::function<bool()> isForcingFirstBuy;
    // The forced purchase has been made: the tutorial moves on to watching the first wave.
    static inline std::function<void()> onForcedBuyDone;

    static bool ForcingFirstBuy() { return isForcingFirstBuy && isForcingFirstBuy(); }
    static void Reset() {
        isForcingFirstBuy = nullptr;
        onForcedBuyDone = nullptr;
    }
};

}  // namespace ok
