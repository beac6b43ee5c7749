#pragma once
// The simulator's daily player in the shop: once at the start of each play session the bot opens
// the shop and takes what is free today (the small and medium boxes, opened to their summary,
// and the rainbow cookies), through the shop's own buttons, then closes it. The daily advert is
// left: no bot watches adverts.
#include <nlohmann/json.hpp>

namespace ok {
class Battle;
}

namespace ok::app {

class SimHands;

class SimShop {
public:
    // Once per play session, when no panel is in the way; false (nothing done) until the shop's
    // button shows and the first tower stands.
    bool Collect(const Battle& battle, SimHands& hands);
    [[nodiscard]] nlohmann::json Summary() const;
    // Free boxes and gifts taken so far.
    [[nodiscard]] int Claims() const { return freeBoxes_ + gifts_; }

private:
    int visits_ = 0;
    int freeBoxes_ = 0;
    int gifts_ = 0;
};

}  // namespace ok::app
