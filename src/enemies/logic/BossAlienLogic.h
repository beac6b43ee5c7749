/*
 * Keeps the state of a release in three flags: stoppedForRelease_ covers the whole halt,
 * waitingForBeam_ the part until the beam's clip ends, and spawning the part while minions are
 * still due. Once the last minion is in its lift, neither of the latter two is set, yet the boss
 * stays paused until that lift lands.
 */
#pragma once
// The space boss: at every tenth of the path up to 80 % it stops, lowers its beam and sends
// down minions one by one in lifts; each minion is one more enemy the wave expects to die.
#include <array>
#include <memory>
#include <vector>

#include "config/Types.h"
#include "enemies/logic/EnemyLogicBase.h"
#include "engine/ObjectPool.h"

namespace ok {

class GameObject;
class IEnemiesBattle;
class Lift;

class BossAlienLogic final : public EnemyLogicBase {
public:
    static constexpr float SpawnSingleEnemyDelay = 0.6f;
    static constexpr float SpawnEveryDistance = 0.1f;
    // Compared with a strict less-than, so no stop begins once the boss has covered 0.8 of the
    // path.
    static constexpr float StopSpawningDistancespawnEveryDistance = 0.8f;
    static constexpr int LiftPoolSize = 10;

    BossAlienLogic();
    ~BossAlienLogic() override;

    void SetUp(IEnemiesBattle* battle, Enemy& enemy, EnemiesController& controller, float healthMultiplier,
               int spawnCount, int spawnLevel);
    void Update(float dt) override;

    [[nodiscard]] bool IsReleasing() const { return spawning || waitingForBeam_; }
    [[nodiscard]] int LiftsCarrying() const { return static_cast<int>(carrying_.size()); }

private:
    void OnClipFinished(std::string_view clip) override;
    void Cleanup() override;
    void StopForRelease(Enemy& boss);
    void StartReleasing();
    void ReleaseOne(Enemy& boss);
    void UpdateLifts(Enemy& boss, float dt);
    void PutDown(Lift& lift);
    void FinishRelease();
    void ShowBeam(bool shown);

    IEnemiesBattle* battle = nullptr;
    float healthMultiplier = 1;
    std::unique_ptr<ObjectPool<Lift>> lifts;
    // Lifts taken from the pool and not yet returned; PutDown gives each one back.
    std::vector<Lift*> carrying_;
    GameObject* bigBeam_ = nullptr;
    Animator* beamAnimator_ = nullptr;
    float liftDropHeight_ = 1.2f;
    // Time left until the next minion, counted down only while spawning is set.
    float time = 0;
    bool spawning = false;
    bool waitingForBeam_ = false;
    bool stoppedForRelease_ = false;
    int enemiesToSpawnLeft = 0;
    // A fraction of the path's length, not a distance in world units.
    float nextSpawnDistance = SpawnEveryDistance;
    int spawnCount = 2;
    int spawnLevel = 50;
    std::array<EnemyType, 4> snackStationEnemies{EnemyType::AstroGinger, EnemyType::CookieRobot,
                                                 EnemyType::JetpackCookie, EnemyType::ForceField};
};

}  // namespace ok
