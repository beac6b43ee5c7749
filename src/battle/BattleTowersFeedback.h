#pragma once
// What towers and bullets report, passed on to the sound library and the statistics
// (challenges join when their manager exists).
#include "towers/ITowersFeedback.h"

namespace ok {

class BattleTowersFeedback final : public ITowersFeedback {
public:
    void PlaySound(std::string_view slot) override;
    int StartLoop(std::string_view slot) override;
    void StopLoop(int handle) override;
    void OnTowerUpgraded(int newLevel) override;
    void OnSuperchargeBought() override;
    // The running special event's price.
    [[nodiscard]] float GetSuperchargeCost(float baseCost) const override;
};

}  // namespace ok
