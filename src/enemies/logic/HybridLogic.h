#pragma once
// A confused walker: stops dazed now and then, and walks on at a new pace, sometimes the wrong
// way, turning again before it gets back to the portal.
#include "enemies/logic/EnemyLogicBase.h"

namespace ok {

class HybridLogic final : public EnemyLogicBase {
public:
    static constexpr float TurnBackBelow = 1.0f;      // walking backwards, it turns here
    static constexpr float BackwardsOnlyAbove = 4.25f;  // too near the portal to walk back

    void SetUp(Enemy& enemy, EnemiesController& controller);
    void Update(float dt) override;

private:
    bool dazed_ = false;
};

}  // namespace ok
