#include "enemies/logic/Lift.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace ok {

void Lift::Carry(Enemy& carried, bool last) {
    enemy = EnemyHandle(&carried);
    lastOfRelease = last;
    elapsed_ = 0;
    animator_ = GetGameObject().GetComponent<Animator>();
    if (animator_ != nullptr && !animator_->Play("PutDown")) animator_ = nullptr;
}

float Lift::Progress() const {
    if (animator_ != nullptr) {
        // The clip holds its last frame once played out, or has moved on to another state.
        if (!animator_->IsInState("PutDown")) return 1.0f;
        return std::clamp(animator_->NormalizedTime(), 0.0f, 1.0f);
    }
    return std::clamp(elapsed_ / FallbackPutDownSeconds, 0.0f, 1.0f);
}

}  // namespace ok
