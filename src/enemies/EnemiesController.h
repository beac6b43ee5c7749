#pragma once
// Owns the enemies of a battle: spawns them from the per-kind pools, steps them, answers the
// towers' and bullets' questions (whom to shoot, who stands in a circle or a cone), applies
// damage with critical hits and card modifiers, kills and splits them, and raises
// OnEnemyKilled for every kill.
//
// Nothing here allocates per frame once the pools and lists are warm: the spatial index, the
// area-hit sort buffers and the lists keep their storage between frames.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "cards/CardEnums.h"
#include "config/Types.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "enemies/EnemyGrid.h"
#include "enemies/EnemyHandle.h"
#include "enemies/IEnemiesController.h"

namespace ok {

class Enemy;
class EnemySpawner;
class IEnemiesBattle;
class IEnemyLogicFactory;
class Tower;
class ITowerStunner;
class Random;
struct TowerHit;
class WalkablePath;

class EnemiesController : public IEnemiesController {
public:
    struct EnemyAndDistance {
        Enemy* enemy = nullptr;
        float distance = 0;  // squared
        int order = 0;       // position in the active list, so equal distances keep list order
    };

    EnemiesController();
    ~EnemiesController() override;
    EnemiesController(const EnemiesController&) = delete;
    EnemiesController& operator=(const EnemiesController&) = delete;

    // battle may be null (tests, tools): no shield, no sounds.
    void Init(EnemySpawner& spawner, const WalkablePath& path, IEnemiesBattle* battle);
    // The same over the path's nodes, portal first; the controller keeps its own path.
    void Init(EnemySpawner& spawner, std::span<const Vec2> pathNodes, IEnemiesBattle* battle);
    void SetTowersController(ITowerStunner* controller) { towersController = controller; }
    // The special behaviours attached at spawn; the game's own set unless replaced (null: none).
    void SetEnemyLogicFactory(IEnemyLogicFactory* factory) { logicFactory_ = factory; }
    // The world whose cards (Heavyweight, Smackdown, Survivor) apply.
    void SetWorld(WorldType world) { world_ = world; }
    // The battle's random sequence (critical hits, offsets, stop intervals); the run's shared
    // source when not set. Same seed, same battle.
    void SetRandom(Random* random) { random_ = random; }
    // The clock dead bodies are timed by. Without one the controller counts the simulation time
    // it steps, so bodies also wait while the battle is paused.
    void SetClock(float (*now)()) { clock_ = now; }
    // A tower leaves the battle (sold, battle reset): no icing timer may touch it afterwards.
    void ForgetTower(const Tower* tower);
    // Uniform in [min, max] (floats) and [min, max) (integers), from the battle's sequence.
    float RandomRange(float min, float max);
    int RandomRange(int min, int max);

    Enemy* SpawnEnemy(EnemyType type, int level, float healtMultiplier, bool useSpawnScale,
                      bool spawnImmediately) override;

    // One simulation step for every enemy.
    void Update(float dt);
    // The enemies' own per-frame step (special logic, merge timers); the battle calls it right
    // after Update, with the real frame time.
    void UpdateEnemiesFrame(float realDeltaTime);

    // Target choice by mode; an icing gun prefers enemies not yet iced. None when nobody fits.
    [[nodiscard]] Enemy* GetEnemy(Vec2 position, float range, TowerTargetMode mode, TowerType towerType,
                                  std::span<const EnemyHandle> excludeEnemies = {});
    [[nodiscard]] Enemy* GetFirstEnemy(Vec2 position, float range, TowerType towerType, bool skipIcingEnemies,
                                       std::span<const EnemyHandle> excludeEnemies = {});
    [[nodiscard]] Enemy* GetLastEnemy(Vec2 position, float range, TowerType towerType, bool skipIcingEnemies,
                                      std::span<const EnemyHandle> excludeEnemies = {});
    [[nodiscard]] Enemy* GetStrongestEnemy(Vec2 position, float range, TowerType towerType, bool skipIcingEnemies,
                                           std::span<const EnemyHandle> excludeEnemies = {});
    [[nodiscard]] Enemy* GetWeakestEnemy(Vec2 position, float range, TowerType towerType, bool skipIcingEnemies,
                                         std::span<const EnemyHandle> excludeEnemies = {});
    [[nodiscard]] static bool ExcludeEnemy(const Enemy* enemy, std::span<const EnemyHandle> excludeEnemies);

    // Living enemies strictly inside the circle, in list order. The span is valid until the
    // next call of this function.
    [[nodiscard]] std::span<Enemy* const> GetEnemiesInRadius(Vec2 position, float radius);
    // A uniformly chosen active enemy (may be a dead body); none without enemies.
    [[nodiscard]] Enemy* GetRandomEnemy();

    // One hit from a tower (the tower may be null for kills by the shield or by special logic).
    void Damage(Enemy& enemy, float damage, Tower* tower);
    void DamageOverTime(Enemy& enemy, float damage, Tower* tower, float numSeconds);
    // Nearest first, at most hitLimit enemies (a negative limit hits all); with falloff an
    // enemy at distance d takes damage × (1 − d / radius). Hit enemies are appended to
    // hitEnemies when given.
    void DamageEnemiesInRadius(Vec2 position, float damage, float radius, Tower* tower, bool useFalloff, int hitLimit,
                               std::vector<Enemy*>* hitEnemies = nullptr);
    // Living enemies within radius whose direction lies within coneAngleDeg / 2 of direction
    // (and never behind), in list order, up to the tower's hit limit.
    void DamageEnemiesInCone(Vec2 position, float radius, float coneAngleDeg, Vec2 direction, float damage,
                             Tower* tower);
    void HandleEnemyDeath(Enemy& enemy, Tower* tower);
    void SplitEnemy(Enemy& enemy);
    Enemy* SplitSpawnEnemy(Enemy& e, int splitLevel, float offsetDistance, float healtMultiplier);
    [[nodiscard]] Vec2 PredictNextPosition(const Enemy& enemy, float dt) const;

    [[nodiscard]] float GetHealthMod(const Enemy& enemy) const;
    [[nodiscard]] float GetSpeedMod(const Enemy& enemy) const;
    [[nodiscard]] float GetKillRewardMod(const Enemy& enemy) const;

    // Every active enemy back to its pool; the reached-recipe flag is cleared.
    void ResetEnemies();
    // Living enemies, those waiting to join the next step included.
    [[nodiscard]] int GetEnemiesCount() const;
    // GetEnemiesCount() != 0, stopping at the first living enemy.
    [[nodiscard]] bool HasLivingEnemies() const;

    void EnableMiniBossFx(Enemy& enemy);
    void ClearMiniBossFx(Enemy& enemy);
    void ClearDizzyFx(Enemy& enemy);

    [[nodiscard]] bool HasEnemyReachedGoal() const { return enemyHasReachedGoal; }
    [[nodiscard]] EnemyType EnemyTypeReachedGoal() const { return enemyTypeReachedGoal_; }
    [[nodiscard]] const WalkablePath* Path() const { return path_; }
    [[nodiscard]] const std::vector<Enemy*>& ActiveEnemies() const { return activeEnemies; }
    [[nodiscard]] const std::vector<Enemy*>& GeneratedEnemies() const { return generatedEnemies; }
    [[nodiscard]] IEnemiesBattle* Battle() const { return battle_; }
    [[nodiscard]] ITowerStunner* GetTowersController() const { return towersController; }
    [[nodiscard]] WorldType World() const { return world_; }
    // Health taken from enemies by each tower kind since the battle began (overkill not counted):
    // what a kind really does to the waves, splash, chains and stings included.
    [[nodiscard]] const std::array<double, kTowerTypeCount>& DamageByKind() const { return damageByKind_; }

    // Raised once per killed enemy; the tower is null when no tower made the kill.
    Event<Enemy*, Tower*> OnEnemyKilled;

private:
    std::array<double, kTowerTypeCount> damageByKind_{};
    void UpdateEnemy(Enemy& enemy, float dt);
    void DamageWith(Enemy& enemy, float damage, Tower* tower, const TowerHit& hit);
    void ReturnToPool(Enemy& enemy);
    void ReachRecipe(Enemy& enemy);
    void ResetForSpawn(Enemy& enemy, EnemyType type, int level, float healthMultiplier);
    [[nodiscard]] float SpawnHealth(EnemyType kind, int level, float healthMultiplier, const Enemy& enemy) const;
    void SetUpKind(Enemy& enemy, EnemyType type, float healthMultiplier);
    void RebuildGridIfStale();
    // Living enemies in the grid strictly inside the circle, appended to out with their
    // squared distance and list order.
    void CollectInRadius(Vec2 position, float radius, std::vector<EnemyAndDistance>& out) const;
    void ReserveQueryBuffers();
    [[nodiscard]] float EnemyMod(EnemyType kind, EnemyPropertyType property) const;
    [[nodiscard]] float Now() const;

    enum class QueryKind { First, Last, Strongest, Weakest };
    // bestIgnoringIce, when given, receives the answer as if skipIcingEnemies were false.
    Enemy* Query(QueryKind kind, Vec2 position, float range, TowerType towerType, bool skipIcingEnemies,
                 std::span<const EnemyHandle> excludeEnemies, Enemy** bestIgnoringIce = nullptr);
    [[nodiscard]] Random& Rng() const;

    std::vector<Enemy*> activeEnemies;
    std::vector<Enemy*> generatedEnemies;
    std::vector<Enemy*> returnedThisStep_;
    std::vector<Enemy*> radiusResult_;
    // One sort buffer per nesting level: a kill handler may start another area hit. A deque,
    // so adding a level never moves the buffers the outer hits are walking.
    std::deque<std::vector<EnemyAndDistance>> sortBuffers_;
    std::deque<std::vector<EnemyAndDistance>> coneBuffers_;
    std::vector<EnemyAndDistance> radiusScratch_;
    int areaDepth_ = 0;

    IEnemiesBattle* battle_ = nullptr;
    EnemySpawner* spawner_ = nullptr;
    const WalkablePath* path_ = nullptr;
    std::unique_ptr<WalkablePath> ownedPath_;
    ITowerStunner* towersController = nullptr;
    std::unique_ptr<IEnemyLogicFactory> defaultLogicFactory_;
    IEnemyLogicFactory* logicFactory_ = nullptr;
    Random* random_ = nullptr;
    float (*clock_)() = nullptr;
    float ownClock_ = 0;
    WorldType world_ = WorldType::World1;

    bool enemyHasReachedGoal = false;
    EnemyType enemyTypeReachedGoal_ = EnemyType::Devil;

    EnemyGrid grid_;
    bool gridStale_ = true;
    bool inUpdate_ = false;
};

}  // namespace ok
