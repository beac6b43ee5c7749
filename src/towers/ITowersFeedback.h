#pragma once
// What towers and bullets tell the rest of the game: sounds, statistics, daily challenges and
// the special event's price of a supercharge. The battle connects it to the managers that own
// those; without one, towers play silently and report nothing.
#include <string_view>

namespace ok {

class ITowersFeedback {
public:
    virtual ~ITowersFeedback() = default;

    // A named slot of the sound library, played once.
    virtual void PlaySound(std::string_view slot) = 0;
    // Looping sounds of the continuous-fire kinds: a handle (0 = none) to stop it with.
    virtual int StartLoop(std::string_view /*slot*/) { return 0; }
    virtual void StopLoop(int /*handle*/) {}

    // Statistics TowersUpgraded and HighestTowerLevel, challenge "UPGRADE TOWERS 20 TIMES".
    virtual void OnTowerUpgraded(int /*newLevel*/) {}
    // Statistic SuperchargesUsed, challenge "SUPERCHARGE 2 TIMES".
    virtual void OnSuperchargeBought() {}
    // The special event's version of a supercharge's hard-currency price.
    [[nodiscard]] virtual float GetSuperchargeCost(float baseCost) const { return baseCost; }
};

}  // namespace ok
