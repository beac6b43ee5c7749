#pragma once
// What every behaviour object shares: the enemy it belongs to (checked against the spawn it was
// set up for, so a behaviour left on a pooled object never moves the next spawn), the
// controller, and the animator subscriptions it drops when its enemy leaves the path.
#include <string_view>

#include "enemies/EnemyHandle.h"
#include "enemies/IEnemyLogic.h"

namespace ok {

class Animator;
struct AnimationEventInfo;
class EnemiesController;
class GameObject;

class EnemyLogicBase : public IEnemyLogic {
public:
    void GameOverCleanup() override;

protected:
    // Binds the behaviour to this spawn of its enemy; drops whatever the previous spawn left.
    void Attach(Enemy& enemy, EnemiesController& controller);
    // The enemy while it is still the spawn this behaviour was set up for.
    [[nodiscard]] Enemy* Self() const { return self_.Get(); }
    [[nodiscard]] EnemiesController& Controller() const { return *controller_; }

    // Animation events of animator reach OnAnimationEvent until the enemy leaves the path.
    void ListenToEvents(Animator* animator);
    void ListenToClipFinished(Animator* animator);
    virtual void OnAnimationEvent(const AnimationEventInfo&) {}
    virtual void OnClipFinished(std::string_view) {}
    // Called by GameOverCleanup after the subscriptions are gone.
    virtual void Cleanup() {}

    // The view's animator, none on a template without one.
    [[nodiscard]] Animator* ViewAnimator() const;
    // Plays a clip on the view; false when the view has no such clip.
    bool PlayViewClip(std::string_view clip) const;

private:
    void Unsubscribe();

    EnemyHandle self_;
    Enemy* enemy_ = nullptr;
    EnemiesController* controller_ = nullptr;
    Animator* eventSource_ = nullptr;
    Animator* finishSource_ = nullptr;
    int eventSubscription_ = 0;
    int finishSubscription_ = 0;
};

}  // namespace ok
