#include "towers/kinds/AnimatedProjectileTower.h"

#include <algorithm>

#include "bullets/IBulletsController.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "platform/Log.h"
#include "towers/ITowersController.h"
#include "towers/ITowersFeedback.h"
#include "towers/TowerKinds.h"
#include "towers/TowerProps.h"
#include "towers/TowerView.h"

namespace ok {
namespace {

bool ClipHasEvent(const AnimationClip& clip, std::string_view name) {
    return std::any_of(clip.events.begin(), clip.events.end(),
                       [name](const AnimationEventDef& e) { return e.name == name; });
}

// Whether the view's "Shot" animation raises both the release and the reload.
bool HasShotEvents(const TowerView& view) {
    const Animator* animator = view.GetAnimator();
    const AnimatorController* controller = animator != nullptr ? animator->Controller() : nullptr;
    if (controller == nullptr) return false;
    const int shot = controller->FindClip("Shot");
    if (shot < 0) return false;
    const AnimationClip& clip = controller->Clips()[static_cast<std::size_t>(shot)];
    return ClipHasEvent(clip, AnimatedProjectileTower::kReleaseEvent) &&
           ClipHasEvent(clip, AnimatedProjectileTower::kReloadEvent);
}

}  // namespace

AnimatedProjectileTower::AnimatedProjectileTower(ok::TowerType type, ok::TowerView& view,
                                                 IBulletsController& bullets, ITowersController& towers,
                                                 std::string_view missingRelayError)
    : Tower(type, view), bulletsController(bullets), towersController(towers), hasRelay_(HasShotEvents(view)) {
    if (!hasRelay_) Log::Error(missingRelayError);
}

void AnimatedProjectileTower::Aim(Vec2 target) {
    if (isShooting && !AimsWhileShooting()) return;
    Tower::Aim(target);
}

void AnimatedProjectileTower::Fire(Enemy* enemy, IBulletsController&, EnemiesController&, ITowersController&) {
    if (ReloadProgress > 0.0f) return;
    // A reload shorter than the animation (a Shootout card) restarts the clip before its events:
    // the shot under way still leaves, and the tower counts as loaded for the new one.
    if (releasePending_) Release();
    if (isShooting) Reload();
    enemyToShoot = EnemyHandle(enemy);
    Rearm();
    // Without its events the tower would lock its aim for good: it goes on turning instead.
    isShooting = hasRelay_;
    releasePending_ = hasRelay_;
    TowerView->PlayShootAnimation();
    if (ITowersFeedback* feedback = Feedback()) feedback->PlaySound(Kind().fireSound);
}

void AnimatedProjectileTower::OnAnimationEvent(std::string_view, std::string_view name) {
    if (name == kReleaseEvent) {
        if (releasePending_) Release();
    } else if (name == kReloadEvent) {
        if (isShooting) Reload();
    }
}

void AnimatedProjectileTower::Release() {
    releasePending_ = false;
    ReleaseBullet(enemyToShoot.Get());
}

void AnimatedProjectileTower::Reload() {
    ReloadAmmo();
    isShooting = false;
}

Bullet* AnimatedProjectileTower::SpawnShot(Enemy* target, Vec2 from) {
    return bulletsController.SpawnBullet(target, TowerView->GetDirection(), from, TowerProps::Speed(TowerType),
                                         TowerProps::Damage(TowerType, Level), towersController.GetTowerRange(*this),
                                         TowerProps::Splash(TowerType, Level),
                                         Kind().bullet, this);
}

}  // namespace ok
