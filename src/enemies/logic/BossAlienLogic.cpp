/*
 * Runs a release cycle driven by path progress: Update notices a passed mark, StopForRelease
 * pauses the boss and shows the beam, the end of the "Show" clip calls StartReleasing, and
 * ReleaseOne then sends one minion per delay. Each minion rides a pooled lift that UpdateLifts
 * lowers and PutDown empties. When the last one touches down, FinishRelease lets the boss walk on.
 * Early exits, such as a fallen boss or a failed spawn of the last minion, must reach
 * FinishRelease as well, or the boss would stay paused.
 */
#include "enemies/logic/BossAlienLogic.h"

#include <algorithm>

#include "enemies/EnemiesController.h"
#include "enemies/logic/StepOvershoot.h"
#include "enemies/IEnemiesBattle.h"
#include "enemies/WalkablePath.h"
#include "enemies/logic/Lift.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Props.h"

namespace ok {

// Constructor and destructor are defined here, where Lift is a complete type, because the header
// only forward-declares it and the unique_ptr member must be able to destroy its pool.
BossAlienLogic::BossAlienLogic() = default;
BossAlienLogic::~BossAlienLogic() = default;

void BossAlienLogic::SetUp(IEnemiesBattle* battleIn, Enemy& enemy, EnemiesController& controller,
                           float healthMultiplierIn, int spawnCountIn, int spawnLevelIn) {
    Attach(enemy, controller);
    battle = battleIn;
    healthMultiplier = healthMultiplierIn;
    spawnCount = std::max(0, spawnCountIn);
    spawnLevel = spawnLevelIn;
    GameObject& self = enemy.GetGameObject();
    if (!lifts) {
        // Made once per boss object and kept with it, so later spawns of the boss make nothing.
        if (const GameObject* liftTemplate = self.Find("Lift")) {
            lifts = std::make_unique<ObjectPool<Lift>>(&self, *liftTemplate, LiftPoolSize);
        }
        carrying_.reserve(LiftPoolSize);
        bigBeam_ = self.Find("BigBeam");
        beamAnimator_ = bigBeam_ != nullptr ? bigBeam_->GetComponent<Animator>() : nullptr;
        if (const Props* props = self.GetComponent<Props>()) liftDropHeight_ = props->GetFloat("liftDropHeight", 1.2f);
    }
    ShowBeam(false);
    // Must follow Attach, which drops the old subscription; while one is held,
    // ListenToClipFinished ignores the call.
    ListenToClipFinished(beamAnimator_);
    time = 0;
    spawning = false;
    waitingForBeam_ = false;
    stoppedForRelease_ = false;
    enemiesToSpawnLeft = 0;
    nextSpawnDistance = SpawnEveryDistance;
}

void BossAlienLogic::Update(float dt) {
    Enemy* boss = Self();
    if (boss == nullptr) return;
    // Lifts and the release countdown run before the alive check below, so minions already hanging
    // can still reach the ground after the boss falls.
    UpdateLifts(*boss, dt);
    if (spawning) {
        time -= dt;
        if (time <= 0.0f) {
            time = SpawnSingleEnemyDelay - StepOvershoot(-time, dt);
            ReleaseOne(*boss);
        }
    }
    if (!boss->IsAlive() || stoppedForRelease_) return;
    const WalkablePath* path = Controller().Path();
    if (path == nullptr || !(path->Length() > 0.0f)) return;
    const float f = boss->distance / path->Length();
    if (nextSpawnDistance <= f && f < StopSpawningDistancespawnEveryDistance) StopForRelease(*boss);
}

// A boss at 0.35 of the path with the mark at 0.1 moves the mark to 0.4 and stops once.
void BossAlienLogic::StopForRelease(Enemy& boss) {
    const float f = boss.distance / Controller().Path()->Length();
    // Past several marks at once (placed far along): one stop, not one per mark passed.
    while (nextSpawnDistance <= f) nextSpawnDistance += SpawnEveryDistance;
    boss.paused = true;
    stoppedForRelease_ = true;
    ShowBeam(true);
    if (beamAnimator_ != nullptr && beamAnimator_->Play("Show")) {
        waitingForBeam_ = true;
    } else {
        StartReleasing();
    }
}

void BossAlienLogic::OnClipFinished(std::string_view clip) {
    if (waitingForBeam_ && clip == "Show") StartReleasing();
}

void BossAlienLogic::StartReleasing() {
    waitingForBeam_ = false;
    const Enemy* boss = Self();
    if (boss == nullptr || !boss->IsAlive() || spawnCount <= 0) {
        // A fallen boss sends nobody down.
        FinishRelease();
        return;
    }
    spawning = true;
    // With no wait left, the first minion goes down in the next Update; those after it are spaced
    // by SpawnSingleEnemyDelay.
    time = 0;
    enemiesToSpawnLeft = spawnCount;
}

void BossAlienLogic::ReleaseOne(Enemy& boss) {
    // Counted before the spawn, so a failed spawn uses up its turn too: with a count of 2, the
    // second call leaves 0 and is the last, whatever the first did.
    --enemiesToSpawnLeft;
    const bool last = enemiesToSpawnLeft <= 0;
    if (last) spawning = false;
    if (!boss.IsAlive()) {
        FinishRelease();
        return;
    }
    const EnemyType kind = snackStationEnemies[static_cast<std::size_t>(
        Controller().RandomRange(0, static_cast<int>(snackStationEnemies.size())))];
    Enemy* minion = Controller().SpawnEnemy(kind, spawnLevel, healthMultiplier, false, true);
    if (minion == nullptr) {
        if (last) FinishRelease();
        return;
    }
    if (battle != nullptr) battle->IncreaseTotalEnemyCount();
    minion->distance = boss.distance;
    minion->paused = true;
    Lift* lift = lifts ? lifts->Get() : nullptr;
    if (lift == nullptr) {
        minion->paused = false;
        if (last) FinishRelease();
        return;
    }
    lift->Carry(*minion, last);
    carrying_.push_back(lift);
    // A step of 0 places the new minion at its lift's height now, without moving the other lifts
    // on.
    UpdateLifts(boss, 0.0f);
}

void BossAlienLogic::UpdateLifts(Enemy& boss, float dt) {
    const Vec2 feet = boss.ObjectPosition();
    for (std::size_t i = 0; i < carrying_.size();) {
        Lift& lift = *carrying_[i];
        lift.Advance(dt);
        const float progress = lift.Progress();
        // At a drop height of 1.2 and progress 0.25 the lift hangs 0.9 above the feet.
        const float height = liftDropHeight_ * (1.0f - progress);
        Transform& transform = lift.GetGameObject().GetTransform();
        const Vec3 local = transform.LocalPosition();
        transform.SetLocalPosition({0.0f, height, local.z});
        if (Enemy* minion = lift.enemy.Get(); minion != nullptr && minion->IsAlive()) {
            const Vec2 at = feet + Vec2{0.0f, height} + minion->randomPositionOffset;
            minion->SetPosition(at);
            minion->SetNextPosition(at);
        }
        if (progress >= 1.0f) {
            // Removed before PutDown, and i stays put because the next lift has moved into this
            // slot.
            carrying_.erase(carrying_.begin() + static_cast<std::ptrdiff_t>(i));
            PutDown(lift);
            continue;
        }
        ++i;
    }
}

void BossAlienLogic::PutDown(Lift& lift) {
    if (Enemy* minion = lift.enemy.Get(); minion != nullptr && minion->IsAlive()) minion->paused = false;
    const bool last = lift.lastOfRelease;
    lift.enemy.Reset();
    lift.lastOfRelease = false;
    if (lifts) lifts->Return(&lift, false);
    if (last) FinishRelease();
}

void BossAlienLogic::FinishRelease() {
    spawning = false;
    waitingForBeam_ = false;
    enemiesToSpawnLeft = 0;
    ShowBeam(false);
    // Only a pause made for a release is lifted; Cleanup also comes here when the boss was not
    // stopped.
    if (Enemy* boss = Self(); boss != nullptr && stoppedForRelease_) boss->paused = false;
    stoppedForRelease_ = false;
}

void BossAlienLogic::ShowBeam(bool shown) {
    if (bigBeam_ == nullptr) return;
    bigBeam_->SetActive(shown);
    if (!shown && beamAnimator_ != nullptr) beamAnimator_->Play("Hidden");
}

void BossAlienLogic::Cleanup() {
    // The boss leaves the path: nobody may stay hanging in a lift of a boss that is gone.
    while (!carrying_.empty()) {
        Lift* lift = carrying_.back();
        carrying_.pop_back();
        // Clearing the mark keeps PutDown from ending the release midway; FinishRelease runs once
        // after the loop.
        lift->lastOfRelease = false;
        PutDown(*lift);
    }
    FinishRelease();
}

}  // namespace ok
