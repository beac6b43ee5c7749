#pragma once
// A reference to an enemy that knows when the enemy has gone back to its pool. Bullets, icing
// timers and special logic hold handles, never bare pointers across frames: an enemy object is
// reused for the next spawn of its kind, and a stale pointer would hit the newcomer.
#include <cstdint>

#include "enemies/Enemy.h"

namespace ok {

class EnemyHandle {
public:
    EnemyHandle() = default;
    explicit EnemyHandle(Enemy* enemy) : enemy_(enemy), generation_(enemy != nullptr ? enemy->Generation() : 0) {}

    // The enemy while it is still the same spawn, else nullptr. A dead body still on the path
    // is the same spawn; check isDead where that matters.
    [[nodiscard]] Enemy* Get() const {
        return enemy_ != nullptr && enemy_->Generation() == generation_ && enemy_->IsSpawned() ? enemy_ : nullptr;
    }
    [[nodiscard]] bool IsValid() const { return Get() != nullptr; }
    void Reset() { *this = EnemyHandle(); }

    friend bool operator==(const EnemyHandle& a, const EnemyHandle& b) {
        return a.enemy_ == b.enemy_ && a.generation_ == b.generation_;
    }
    [[nodiscard]] bool Refers(const Enemy* enemy) const {
        return enemy != nullptr && enemy_ == enemy && enemy->Generation() == generation_;
    }

private:
    Enemy* enemy_ = nullptr;
    uint32_t generation_ = 0;
};

}  // namespace ok
