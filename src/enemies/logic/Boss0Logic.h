#pragma once
// The kitchen boss: walks, stops to stomp, walks on. The stomp's animation event stuns every
// tower near the boss's feet.
#include "enemies/logic/EnemyLogicBase.h"
#include "enemies/logic/PeriodicStop.h"

namespace ok {

class GameObject;

class Boss0Logic final : public EnemyLogicBase {
public:
    static constexpr float StunRange = 1.5f;
    static constexpr float StunDuration = 3.5f;

    void SetUp(Enemy& enemy, EnemiesController& controller);
    void Update(float dt) override;

private:
    void OnAnimationEvent(const AnimationEventInfo& info) override;
    void Cleanup() override;
    void SetStomp(bool on) const;
    void TriggerTowerStun() const;

    PeriodicStop stop_{4.15f, 5.85f};
    GameObject* triggerTowerStun_ = nullptr;
};

}  // namespace ok
