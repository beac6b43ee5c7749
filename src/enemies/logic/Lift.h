#pragma once
// The light that carries one of the alien boss's minions down to the path. The minion hangs
// in it, unable to walk, until the put-down clip has played out.
#include "enemies/EnemyHandle.h"
#include "engine/Component.h"

namespace ok {

class Animator;

class Lift final : public CloneableComponent<Lift> {
public:
    static constexpr float FallbackPutDownSeconds = 1.0f;

    // Starts carrying enemy down from dropHeight above the boss's feet.
    void Carry(Enemy& carried, bool lastOfRelease);
    // 0 when the lift starts, 1 when the minion is down.
    [[nodiscard]] float Progress() const;
    void Advance(float dt) { elapsed_ += dt; }

    EnemyHandle enemy;
    bool lastOfRelease = false;

private:
    Animator* animator_ = nullptr;
    float elapsed_ = 0;  // for a lift without a put-down clip
};

}  // namespace ok
