#pragma once
// Raises a shield now and then that makes the enemy immune to every hit; near the recipe it
// raises no new one.
#include "enemies/logic/EnemyLogicBase.h"

namespace ok {

class GameObject;
class WalkablePath;

class ForceFieldLogic final : public EnemyLogicBase {
public:
    static constexpr float NoShieldNearEnd = 5.5f;

    void SetUp(Enemy& enemy, const WalkablePath& path, EnemiesController& controller);
    void Update(float dt) override;
    [[nodiscard]] bool HasForcefield() const { return hasForcefield; }

private:
    void Cleanup() override;
    void ShowCircle(bool shown) const;
    void TintCircle() const;

    const WalkablePath* path_ = nullptr;
    GameObject* forceFieldCircle_ = nullptr;
    float time = 0;
    bool hasForcefield = false;
};

}  // namespace ok
