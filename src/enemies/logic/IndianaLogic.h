#pragma once
// The explorer: every few seconds stops to crack the whip, which drives every enemy near him
// (himself included) on to twice its speed for a while.
#include "enemies/logic/EnemyLogicBase.h"

namespace ok {

class GameObject;

class IndianaLogic final : public EnemyLogicBase {
public:
    static constexpr float WhipRange = 1.0f;
    static constexpr float WhipSpeedFactor = 2.0f;
    static constexpr float WhipBoostSeconds = 3.0f;

    void SetUp(Enemy& enemy, EnemiesController& controller);
    void Update(float dt) override;

private:
    void OnAnimationEvent(const AnimationEventInfo& info) override;
    void OnClipFinished(std::string_view clip) override;
    void Whip() const;
    void FinishWhipping();

    GameObject* whipFx_ = nullptr;
    float timeToWhip = 0;
    bool whipping_ = false;
};

}  // namespace ok
