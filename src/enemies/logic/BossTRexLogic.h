#pragma once
// The jungle boss: walks, stops to roar, walks on. Its footfalls shake the screen a little; the
// roar shakes it long and drives every other enemy on to twice its speed for a while.
#include "enemies/logic/EnemyLogicBase.h"
#include "enemies/logic/PeriodicStop.h"

namespace ok {

class BossTRexLogic final : public EnemyLogicBase {
public:
    static constexpr float RoarSpeedFactor = 2.0f;
    static constexpr float RoarBoostSeconds = 3.0f;

    void SetUp(Enemy& enemy, EnemiesController& controller);
    void Update(float dt) override;

private:
    void OnAnimationEvent(const AnimationEventInfo& info) override;
    void Cleanup() override;
    void SetRoar(bool on) const;
    void Roar() const;

    PeriodicStop stop_{6.225f, 8.775f};
    Animator* animator_ = nullptr;  // on the view's child "Enemy_T-Rex00"
    bool showedDeath_ = false;
};

}  // namespace ok
