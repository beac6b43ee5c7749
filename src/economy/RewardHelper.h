#pragma once
// Every cupcake of a world raises that world's earnings by one percent.
#include "economy/ICupcakesWallet.h"

namespace ok {

class RewardHelper {
public:
    static constexpr float RewardBonusPerCupcake = 0.01f;

    // The battle hands over the world manager when it creates it; none resets (tests).
    static void Init(const ICupcakesWallet* worldManager) { worldManager_ = worldManager; }
    // 1 + 0.01 × cupcakes of the world being played; 1 before Init.
    static float GetRewardMultiplier();

private:
    static inline const ICupcakesWallet* worldManager_ = nullptr;
};

}  // namespace ok
