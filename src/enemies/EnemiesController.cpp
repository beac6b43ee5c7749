/*
 * Steps a battle's enemies along a path, finds targets for towers and turns damage into deaths,
 * split pieces and pool returns. Init has to provide the spawner and path before enemies can spawn
 * and walk. New enemies join activeEnemies at once or wait in generatedEnemies until the next
 * Update, which steps the crowd and then drops the entries flagged by ReturnToPool. Target and
 * area queries share one grid, rebuilt on the first query after gridStale_ is set. Damage goes
 * through DamageWith, whose kills pass to HandleEnemyDeath; that can spawn more enemies and raises
 * OnEnemyKilled.
 */
#include "enemies/EnemiesController.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "cards/CardsManager.h"
#include "core/SaturatingMath.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyProps.h"
#include "enemies/EnemySpawner.h"
#include "enemies/EnemyViewBase.h"
#include "enemies/IEnemiesBattle.h"
#include "enemies/IEnemyLogic.h"
#include "enemies/IEnemyLogicFactory.h"
#include "enemies/IStunEffect.h"
#include "enemies/TowerHit.h"
#include "enemies/WalkablePath.h"
#include "enemies/logic/EnemyLogicFactory.h"
#include "engine/Random.h"
#include "meta/WorldSetup.h"

namespace ok {
namespace {

// A body lies for 2 seconds of battle time, not of the wall clock: it stays among the active
// enemies (a random pick may land on it, a toast may still home on it), so its stay is part of
// the battle and must come out the same at any frame rate, game speed or pause.
constexpr float kDeadBodySeconds = 2.0f;
// A hit is critical when its random draw in DamageWith falls below this; with an even draw from 0
// to 1 that is one hit in 25.
constexpr float kCriticalChance = 0.04f;
constexpr float kCriticalFactor = 5.0f;
constexpr float kSplitOffset = 0.25f;
// How many enemies ahead the loops over a crowd ask for the memory they will read.
constexpr std::size_t kPrefetchAhead = 6;

// The third stage belongs here although it leaves no pieces: splitLevel decides whether pieces
// appear, this test only picks the branch in HandleEnemyDeath.
bool IsSplittingKind(EnemyType type) {
    switch (type) {
        case EnemyType::Splitting:
        case EnemyType::Splitting_L2:
        case EnemyType::Splitting_L3:
        case EnemyType::Splitting_MINIBOSS:
        case EnemyType::Splitting_L2_MINIBOSS:
        case EnemyType::Splitting_L3_MINIBOSS: return true;
        default: return false;
    }
}

}  // namespace

// Members are initialised in the order the class declares them, so defaultLogicFactory_ has to be
// declared before logicFactory_, which reads its pointer.
EnemiesController::EnemiesController()
    : defaultLogicFactory_(std::make_unique<EnemyLogicFactory>()), logicFactory_(defaultLogicFactory_.get()) {
    // Enough for a crowded late wave; the lists grow once if a battle ever needs more.
    activeEnemies.reserve(1024);
    generatedEnemies.reserve(256);
    radiusResult_.reserve(256);
    radiusScratch_.reserve(256);
    // One buffer for each nesting level of area damage: a kill may set off another area hit while
    // the outer one is still walking its own list. areaDepth_ is the index.
    sortBuffers_.resize(4);
    coneBuffers_.resize(4);
    for (auto& buffer : sortBuffers_) buffer.reserve(256);
    for (auto& buffer : coneBuffers_) buffer.reserve(256);
}

EnemiesController::~EnemiesController() = default;

// Replaces the spawner, path and battle but keeps the enemies already in the lists. Writing each
// one's next position back as a plain value detaches it from the old path, so this has to happen
// before path_ changes.
void EnemiesController::Init(EnemySpawner& spawner, const WalkablePath& path, IEnemiesBattle* battle) {
    // Nobody may go on reading a path this controller lets go of.
    for (Enemy* enemy : activeEnemies) enemy->SetNextPosition(enemy->NextPosition());
    for (Enemy* enemy : generatedEnemies) enemy->SetNextPosition(enemy->NextPosition());
    spawner_ = &spawner;
    path_ = &path;
    battle_ = battle;
    // The world is read once here, and the health and damage modifiers use this copy; a world
    // chosen later takes effect at the next Init.
    world_ = WorldSetup::World();
}

// Builds and owns the path. The old owned path is replaced only after the other Init has run,
// because that call still asks enemies for positions that may come from it; assigning ownedPath_
// first would destroy it too early.
void EnemiesController::Init(EnemySpawner& spawner, std::span<const Vec2> pathNodes, IEnemiesBattle* battle) {
    auto path = std::make_unique<WalkablePath>(pathNodes);
    Init(spawner, *path, battle);
    ownedPath_ = std::move(path);
}

// --- Randomness -------------------------------------------------------------------------------

Random& EnemiesController::Rng() const { return random_ != nullptr ? *random_ : Random::Shared(); }

float EnemiesController::RandomRange(float min, float max) { return Rng().Range(min, max); }

// The upper bound has to be exclusive: GetRandomEnemy passes the list size as max and uses the
// result as an index.
int EnemiesController::RandomRange(int min, int max) { return Rng().Range(min, max); }

// Without an injected clock, time is the sum of the steps given to Update. Times of death are
// stored on this scale, so changing clocks while bodies lie around would shift when they
// disappear.
float EnemiesController::Now() const { return clock_ != nullptr ? clock_() : ownClock_; }

// --- Card modifiers ---------------------------------------------------------------------------

float EnemiesController::EnemyMod(EnemyType kind, EnemyPropertyType property) const {
    // A mini-boss is modified by the cards of its ordinary kind.
    return CardsManager::Get().GetEnemyMod(EnemyProps::CardKind(kind), property);
}

float EnemiesController::GetHealthMod(const Enemy& enemy) const { return EnemyMod(enemy.EnemyType, EnemyPropertyType::Health); }
float EnemiesController::GetSpeedMod(const Enemy& enemy) const { return EnemyMod(enemy.EnemyType, EnemyPropertyType::Speed); }
float EnemiesController::GetKillRewardMod(const Enemy& enemy) const {
    return EnemyMod(enemy.EnemyType, EnemyPropertyType::Reward);
}

// The base health comes from kind and the card modifier from enemy.EnemyType, which differ for
// split pieces, so ResetForSpawn has to set the type first. Example: base 100, multiplier 1.5,
// card modifier 0.5 and survivor 1 give 75.
float EnemiesController::SpawnHealth(EnemyType kind, int level, float healthMultiplier, const Enemy& enemy) const {
    const double survivor = CardsManager::Get().GetWorldMod(world_, WorldPropertyType::Survivor);
    const double health = static_cast<double>(EnemyProps::Health(kind, level)) * healthMultiplier *
                          GetHealthMod(enemy) * survivor;
    // The product passes through a 32-bit integer, so spawn health is a whole number and a huge
    // late-wave value does not overflow.
    return static_cast<float>(SaturatingToI32(health));
}

// --- Spawning ---------------------------------------------------------------------------------

void EnemiesController::ResetForSpawn(Enemy& enemy, EnemyType type, int level, float healthMultiplier) {
    // The animator starts switched off. UpdateEnemy turns it on when growing in is finished;
    // SplitSpawnEnemy does so right away, since pieces appear at full size.
    enemy.SetOwnAnimatorEnabled(false);
    enemy.Level = level;
    enemy.EnemyType = type;
    // Each draw advances the shared random sequence, so adding, removing or reordering draws in
    // spawning changes every later result of a seeded battle.
    enemy.ResetAnimation(RandomRange(0.0f, 1.0f));
    enemy.ResetRenderingOrder();
    enemy.SetVisible(true);
    EnableMiniBossFx(enemy);
    enemy.SetNormalMaterial();
    enemy.SetFade(1.0f);

    // The object comes from a pool and still holds the values of its last life, so each per-life
    // field needs a reset here. Health, spawnScale, splitLevel and the positions are left to the
    // two spawning methods, which set them afterwards.
    enemy.flashAmount = 0;
    enemy.healthMultiplier = healthMultiplier;
    enemy.speedFactor = 1;
    enemy.pauseTimer = 0;
    // Taken from the template again because SetUpKind overwrites it for some bosses, and the
    // change would otherwise stay with the pooled object.
    enemy.pausesForDuration = enemy.TemplatePauseDuration();
    enemy.damageTimeTimer = 0;
    enemy.lastIcingTowerDamagedBy = nullptr;
    enemy.lastIcingDamagePerSecond = 0;
    enemy.indianaWhipSpeedFactor = 1;
    enemy.indianaWhipTimer = 0;
    enemy.paused = false;
    enemy.distance = 0;
    enemy.isDead = false;
    enemy.invincible = false;
    enemy.stunTimeLeft = 0;
    enemy.stunResistTimeLeft = 0;
    enemy.dizzyFx = nullptr;
    enemy.directionSign = 1;
    enemy.constantDamageTime = Enemy::ConstantDamageCooldown;
    enemy.cumulativeConstantDamage = 0;
    enemy.healthBarFill = 1;
    enemy.enemyLogic = nullptr;
    enemy.removeFromActive = false;
}

// Puts a new enemy at the start of the path, or returns null when there is no spawner or the
// spawner has nothing to give. With useSpawnScale it grows from nothing for half a second, and
// DamageWith ignores hits during that time.
Enemy* EnemiesController::SpawnEnemy(EnemyType type, int level, float healtMultiplier, bool useSpawnScale,
                                     bool spawnImmediately) {
    if (spawner_ == nullptr) return nullptr;
    Enemy* spawned = spawner_->Spawn(type);
    if (spawned == nullptr) return nullptr;
    Enemy& enemy = *spawned;
    ResetForSpawn(enemy, type, level, healtMultiplier);
    enemy.spawnScale = useSpawnScale ? 0.0f : 1.0f;
    // Counts the splits still to come: the first stage has 2, its two pieces 1, and their four
    // pieces 0. A later stage spawned directly gets 0 and dies without splitting.
    enemy.splitLevel = type == EnemyType::Splitting || type == EnemyType::Splitting_MINIBOSS ? 2 : 0;

    const float health = SpawnHealth(type, level, healtMultiplier, enemy);
    enemy.startHealth = health;
    enemy.health = health;
    // Growing in starts from the first step, which shrinks the scale to spawnScale cubed.
    enemy.SetScale(Vec3::One());

    // Drawn before SetUpKind, which sets it back to zero for bosses so that they walk exactly on
    // the path, and before the start position below, which includes it.
    enemy.randomPositionOffset = {RandomRange(-0.1f, 0.125f), RandomRange(-0.3f, 0.05f)};
    SetUpKind(enemy, type, healtMultiplier);

    // lastPosition and the next position are set together with the position, so nothing from the
    // object's previous life is left in them.
    if (path_ != nullptr && !path_->Empty()) {
        const Vec2 start = path_->GetStartPoint() + enemy.randomPositionOffset;
        enemy.lastPosition = start;
        enemy.SetPosition(start);
        enemy.SetNextPosition(start);
    }
    // Adding to activeEnemies is allowed in the middle of a step because Update walks the list by
    // index, which survives a reallocation; the newcomer is first stepped by the next Update.
    if (spawnImmediately) {
        activeEnemies.push_back(&enemy);
    } else {
        generatedEnemies.push_back(&enemy);
    }
    gridStale_ = true;
    return &enemy;
}

// Gives a kind its own rhythm of pauses, drawn at random so that enemies of one kind do not all
// stop together. It has to run after ResetForSpawn, whose defaults it overrides. The health
// multiplier is accepted but not used.
void EnemiesController::SetUpKind(Enemy& enemy, EnemyType type, float) {
    switch (type) {
        case EnemyType::Wizard:
        case EnemyType::Wizard_MINIBOSS:
        case EnemyType::CookieRobot:
        case EnemyType::CookieRobot_MINIBOSS: enemy.pausesEveryNumSeconds = RandomRange(2.15f, 3.85f); break;
        case EnemyType::Hybrid:
        case EnemyType::Hybrid_MINIBOSS:
            enemy.directionSign = 1;
            enemy.pausesEveryNumSeconds = RandomRange(2.5f, 3.5f);
            break;
        case EnemyType::Boss0Naked:
        case EnemyType::Boss0Armor:
            enemy.randomPositionOffset = {};
            enemy.pausesEveryNumSeconds = RandomRange(4.15f, 5.85f);
            enemy.pausesForDuration = 3.5f;
            break;
        case EnemyType::BossTrex:
            enemy.randomPositionOffset = {};
            enemy.pausesEveryNumSeconds = RandomRange(6.225f, 8.775f);
            enemy.pausesForDuration = 2.35f;
            break;
        case EnemyType::BossAlien:
        case EnemyType::BossAlienArmored: enemy.randomPositionOffset = {}; break;
        default: break;
    }
    // The logic is created last, so the factory receives an enemy whose offset and pause times
    // already fit its kind.
    if (logicFactory_ != nullptr) enemy.SetEnemyLogic(logicFactory_->SetUpLogic(enemy, *this));
}

// --- The step ---------------------------------------------------------------------------------

void EnemiesController::Update(float dt) {
    if (!(dt > 0.0f)) dt = 0.0f;  // NaN or a negative frame time stands still
    // Time moves on before the enemies are stepped, so a death in this step is dated to the step's
    // end.
    if (clock_ == nullptr) ownClock_ += dt;
    inUpdate_ = true;
    // Waiting enemies join before the count is taken, so those queued since the last step are
    // stepped now. The order of joining is kept.
    for (Enemy* enemy : generatedEnemies) activeEnemies.push_back(enemy);
    generatedEnemies.clear();
    ReserveQueryBuffers();

    // Enemies added while stepping (special logic spawning at once) wait for the next step.
    const std::size_t count = activeEnemies.size();
    bool anyReturned = false;
    // The size check guards against a kill handler that resets the enemies mid-step.
    for (std::size_t i = 0; i < count && i < activeEnemies.size(); ++i) {
        if (i + 2 * kPrefetchAhead < count) Enemy::PrefetchFar(activeEnemies[i + 2 * kPrefetchAhead]);
        if (i + kPrefetchAhead < count) activeEnemies[i + kPrefetchAhead]->PrefetchStepNear();
        Enemy& enemy = *activeEnemies[i];
        // An enemy can be returned by something that happened to another one earlier in this step;
        // its entry stays in the list until the compaction below.
        if (enemy.removeFromActive) continue;
        UpdateEnemy(enemy, dt);
        anyReturned = anyReturned || enemy.removeFromActive;
    }
    if (anyReturned) {
        // Drop each returned enemy once: a pooled object that was handed out again within this
        // step appears a second time further on, and that entry stays.
        std::size_t kept = 0;
        // Compacts in place and keeps the order. Target queries settle ties by position in the
        // list, so filling a gap with the last entry would change which enemy a tower picks.
        for (std::size_t i = 0; i < activeEnemies.size(); ++i) {
            Enemy* enemy = activeEnemies[i];
            if (enemy->removeFromActive) {
                enemy->removeFromActive = false;
                continue;
            }
            activeEnemies[kept++] = enemy;
        }
        activeEnemies.resize(kept);
    }
    inUpdate_ = false;
    // Marked once after all have moved, not for each enemy, so the step costs one rebuild at the
    // next query.
    gridStale_ = true;
}

// Runs on real time and leaves battle time alone: no enemy is walked, iced or removed here, only
// its FrameUpdate is called. Enemies added during the loop wait for the next frame.
void EnemiesController::UpdateEnemiesFrame(float realDeltaTime) {
    if (!(realDeltaTime > 0.0f)) realDeltaTime = 0.0f;
    const std::size_t count = activeEnemies.size();
    for (std::size_t i = 0; i < count && i < activeEnemies.size(); ++i) {
        // Read again on every pass because FrameUpdate can change the list, and the look-ahead
        // indices must stay inside it.
        const std::size_t n = activeEnemies.size();
        if (i + 3 * kPrefetchAhead < n) Enemy::PrefetchFrameFar(activeEnemies[i + 3 * kPrefetchAhead]);
        if (i + 2 * kPrefetchAhead < n) activeEnemies[i + 2 * kPrefetchAhead]->PrefetchFrameNear();
        if (i + kPrefetchAhead < n) activeEnemies[i + kPrefetchAhead]->PrefetchAnimatorsNear();
        activeEnemies[i]->FrameUpdate(realDeltaTime);
    }
    // Special logic may have moved enemies (teleports) or added some.
    if (Enemy::updateLogic()) gridStale_ = true;
}

// One enemy's step, in an order that matters: bar, growth and flash also run for bodies, which
// leave after fading. The living take goo damage first, then walk, then are tested against the end
// of the path. Reaching it ends the step, because the object may already be back in the pool.
void EnemiesController::UpdateEnemy(Enemy& enemy, float dt) {
    // Taken before the goo bites, so the bar and the speed of a speedy enemy use the health at the
    // start of the step. A start health of zero counts as an empty bar instead of dividing by
    // zero.
    const float fraction = enemy.startHealth > 0.0f ? enemy.health / enemy.startHealth : 0.0f;
    enemy.UpdateHealthBar(fraction, dt);

    // Growth runs at 2 per second and the drawn scale is its cube: after 0.25 seconds spawnScale
    // is 0.5 and the scale 0.125.
    if (enemy.spawnScale < 1.0f) {
        enemy.spawnScale = std::min(1.0f, enemy.spawnScale + 2.0f * dt);
        const float s = enemy.spawnScale * enemy.spawnScale * enemy.spawnScale;
        enemy.SetScale({s, s, 1.0f});
        if (enemy.spawnScale >= 1.0f) enemy.SetOwnAnimatorEnabled(true);
    }

    // A hit sets the flash to 0.75, which is gone after a quarter of a second. The clamp catches
    // the last step going below zero.
    if (enemy.flashAmount > 0.0f) enemy.flashAmount -= 3.0f * dt;
    enemy.flashAmount = std::clamp(enemy.flashAmount, 0.0f, 1.0f);

    // timeOfDeath is the moment the body goes, not the moment of the kill. It fades over its last
    // second by the cube of the time left: with 0.5 seconds to go the fade is 0.125.
    if (enemy.isDead) {
        const float now = Now();
        if (now > enemy.timeOfDeath - 1.0f) {
            const float left = std::max(0.0f, enemy.timeOfDeath - now);
            enemy.SetFade(left * left * left);
        }
        if (now > enemy.timeOfDeath) ReturnToPool(enemy);
        return;
    }

    if (enemy.damageTimeTimer > 0.0f) {
        // The goo works for its seconds and no longer, however the last step falls.
        const float iced = std::min(dt, enemy.damageTimeTimer);
        // With 0.03 seconds of goo left and a step of 0.05, iced is 0.03, so a rate of 40 per
        // second deals 1.2 before modifiers.
        enemy.damageTimeTimer -= dt;
        if (enemy.damageTimeTimer < 0.0f) {
            enemy.damageTimeTimer = 0.0f;
            enemy.SetNormalMaterial();
        }
        Tower* tower = enemy.lastIcingTowerDamagedBy;
        // Checked before ReadTowerHit looks at the pointer. The serial saved by DamageOverTime
        // tells the tower that iced this enemy from a later one at the same address. Once it is
        // gone the pointer is cleared, so a kill credits nobody.
        if (!TowerStillStands(tower, enemy.lastIcingTowerSerial)) tower = enemy.lastIcingTowerDamagedBy = nullptr;
        TowerHit hit = ReadTowerHit(tower);
        if (hit.present) {
            // Read again each step, so an upgrade of the tower speeds up goo that is already on an
            // enemy. Both values are saved for the steps after the tower has left.
            enemy.lastIcingTowerType = hit.type;
            enemy.lastIcingDamagePerSecond = TowerBalanceDamage(hit.type, hit.level);
        } else {
            // The tower has left the battle: the goo keeps working at the rate it had.
            hit.type = enemy.lastIcingTowerType;
        }
        // Goo is an ordinary hit each step, with its own chance of being critical. For a tower
        // that has left, hit.present stays false, so the damage shows its type but is not added to
        // damageByKind_.
        DamageWith(enemy, enemy.lastIcingDamagePerSecond * iced, tower, hit);
        // A body does not walk on: killed by the goo, it stays where it fell.
        if (enemy.isDead) return;
    }

    if (enemy.indianaWhipTimer > 0.0f) {
        enemy.indianaWhipTimer -= dt;
        if (enemy.indianaWhipTimer <= 0.0f) {
            enemy.indianaWhipSpeedFactor = 1.0f;
            enemy.indianaWhipTimer = 0.0f;
        }
    }

    // Speedy enemies run faster as they lose health: factor 1 at full health, 1.75 at a quarter,
    // approaching 2 near death.
    if (enemy.EnemyType == EnemyType::Speedy || enemy.EnemyType == EnemyType::Speedy_MINIBOSS) {
        enemy.speedFactor = 2.0f - fraction;
    }

    const float speedMod = GetSpeedMod(enemy);
    // The whip factor is left out here and applied only to the distance walked. The look-ahead
    // handed to SetNextPosition uses this plain step, also while the enemy is paused or stunned. A
    // directionSign of -1 walks backwards.
    const float baseStep = EnemyProps::Speed(enemy.EnemyType) * dt * speedMod * enemy.speedFactor *
                           static_cast<float>(enemy.directionSign);
    if (!enemy.paused && !(enemy.stunTimeLeft > 0.0f)) enemy.distance += baseStep * enemy.indianaWhipSpeedFactor;

    // Counted down after the walk, so an enemy still stands for the step in which its stun runs
    // out. The resistance time starts to run only once the stun is over.
    if (enemy.stunTimeLeft > 0.0f) {
        enemy.stunTimeLeft -= dt;
        if (enemy.stunTimeLeft <= 0.0f && enemy.dizzyFx != nullptr) ClearDizzyFx(enemy);
    } else if (enemy.stunResistTimeLeft > 0.0f) {
        enemy.stunResistTimeLeft -= dt;
    }

    if (path_ != nullptr && enemy.distance >= path_->Length()) {
        ReachRecipe(enemy);
        return;
    }

    if (path_ != nullptr) {
        // The position is computed afresh from the distance, so rounding errors do not add up.
        // SetNextPosition is handed the path itself, which is why Init and ReturnToPool replace
        // that with a plain value.
        enemy.SetPosition(path_->GetCoordinates(enemy.distance) + enemy.randomPositionOffset);
        enemy.SetNextPosition(*path_, enemy.distance + baseStep, enemy.randomPositionOffset);
    }
}

// An enemy at the end of the path either ends the run or uses up one point of recipe protection;
// bosses ignore protection. Without a battle the protection is 0, so past the first branch battle_
// is not null.
void EnemiesController::ReachRecipe(Enemy& enemy) {
    const int protection = battle_ != nullptr ? battle_->GetRecipeProtection() : 0;
    if (protection <= 0 || EnemyProps::IsBoss(enemy.EnemyType)) {
        // Copied before the return to the pool, because after that the object may belong to
        // another spawn.
        const EnemyType kind = enemy.EnemyType;
        ReturnToPool(enemy);
        enemyHasReachedGoal = true;
        enemyTypeReachedGoal_ = kind;
        return;
    }
    battle_->SetRecipeProtection(protection - 1);
    battle_->OnRecipeProtectionAbsorbed();
    // An absorbed enemy dies like any other but with no tower to credit. A splitting one still
    // leaves its pieces, and these can reach the recipe in turn and need protection of their own.
    HandleEnemyDeath(enemy, nullptr);
    battle_->PlaySound("ButtonToggle", false);
    battle_->PlaySound("Forcefield", true);
}

// Gives the object back but leaves its entry in the list, flagged for Update to drop, so the list
// does not shift under a running loop. A second call for the same life does nothing, thanks to the
// IsSpawned test.
void EnemiesController::ReturnToPool(Enemy& enemy) {
    if (!enemy.IsSpawned()) return;
    // Nothing of this life may reach the object once another spawn has it.
    ClearMiniBossFx(enemy);
    ClearDizzyFx(enemy);
    enemy.GameOverCleanup();
    enemy.enemyLogic = nullptr;
    enemy.lastIcingTowerDamagedBy = nullptr;
    enemy.damageTimeTimer = 0;
    // Freezes the next position as a value, so a pooled enemy does not keep referring to a path
    // that may be replaced.
    enemy.SetNextPosition(enemy.NextPosition());
    enemy.removeFromActive = true;
    // Comes after the clean-up because the spawner may hand the object out again from here on. It
    // goes back under poolType, not under its current EnemyType.
    if (spawner_ != nullptr) spawner_->Return(enemy.poolType, &enemy);
    gridStale_ = true;
}

void EnemiesController::ReserveQueryBuffers() {
    // A query never holds more than the active list, so growing here, once per new peak of
    // enemies, keeps every query of the frame off the heap.
    const std::size_t need = activeEnemies.size();
    // radiusScratch_ stands for all the buffers, since they grow together here; reserving another
    // one elsewhere would not be noticed.
    if (radiusScratch_.capacity() >= need) return;
    // At least doubles: 300 enemies against a capacity of 256 ask for 512, so a slowly growing
    // crowd does not reallocate at every step.
    const std::size_t capacity = std::max(need, radiusScratch_.capacity() * 2);
    radiusScratch_.reserve(capacity);
    radiusResult_.reserve(capacity);
    for (auto& buffer : sortBuffers_) buffer.reserve(capacity);
    for (auto& buffer : coneBuffers_) buffer.reserve(capacity);
}

void EnemiesController::ResetEnemies() {
    // Enemies go back without dying: no kill event, no credit and no pieces.
    for (Enemy* enemy : activeEnemies) ReturnToPool(*enemy);
    // Pieces and raptors of the last step belong to the attempt being thrown away.
    for (Enemy* enemy : generatedEnemies) ReturnToPool(*enemy);
    // The lists are emptied here and not by the compaction in Update, so the flags it would have
    // cleared are cleared by hand.
    for (Enemy* enemy : activeEnemies) enemy->removeFromActive = false;
    for (Enemy* enemy : generatedEnemies) enemy->removeFromActive = false;
    activeEnemies.clear();
    generatedEnemies.clear();
    enemyHasReachedGoal = false;
    gridStale_ = true;
}

// Bodies and returned entries do not count, waiting enemies do. When the last enemy splits, its
// two pieces are therefore counted at once and the number does not touch zero in between.
int EnemiesController::GetEnemiesCount() const {
    int count = 0;
    for (const Enemy* enemy : activeEnemies) count += enemy->isDead || enemy->removeFromActive ? 0 : 1;
    for (const Enemy* enemy : generatedEnemies) count += enemy->isDead ? 0 : 1;
    return count;
}

// Applies the same rules as GetEnemiesCount but stops at the first living enemy.
bool EnemiesController::HasLivingEnemies() const {
    const auto living = [](const Enemy* enemy) { return !enemy->isDead && !enemy->removeFromActive; };
    return std::any_of(activeEnemies.begin(), activeEnemies.end(), living) ||
           std::any_of(generatedEnemies.begin(), generatedEnemies.end(), [](const Enemy* enemy) { return !enemy->isDead; });
}

// Drops the pointer but leaves the goo timer, type and rate, so iced enemies keep taking damage at
// the last known rate with nobody credited. Waiting enemies are searched too.
void EnemiesController::ForgetTower(const Tower* tower) {
    if (tower == nullptr) return;
    for (Enemy* enemy : activeEnemies) {
        if (enemy->lastIcingTowerDamagedBy == tower) enemy->lastIcingTowerDamagedBy = nullptr;
    }
    for (Enemy* enemy : generatedEnemies) {
        if (enemy->lastIcingTowerDamagedBy == tower) enemy->lastIcingTowerDamagedBy = nullptr;
    }
}

// Uses the plain step of UpdateEnemy for any dt, leaving out whip, pause and stun; a change to the
// speed formula has to be made in both places. Without a path the answer is the current position.
Vec2 EnemiesController::PredictNextPosition(const Enemy& enemy, float dt) const {
    if (path_ == nullptr) return enemy.ObjectPosition();
    const float step = EnemyProps::Speed(enemy.EnemyType) * dt * GetSpeedMod(enemy) * enemy.speedFactor *
                       static_cast<float>(enemy.directionSign);
    return path_->GetCoordinates(enemy.distance + step) + enemy.randomPositionOffset;
}

void EnemiesController::EnableMiniBossFx(Enemy& enemy) { enemy.SetMiniBossFxActive(true); }
void EnemiesController::ClearMiniBossFx(Enemy& enemy) { enemy.SetMiniBossFxActive(false); }

void EnemiesController::ClearDizzyFx(Enemy& enemy) {
    if (enemy.dizzyFx == nullptr) return;
    // An effect that is no longer active is not returned a second time, and the pointer is dropped
    // in either case.
    if (enemy.dizzyFx->IsActive()) enemy.dizzyFx->ReturnToPool();
    enemy.dizzyFx = nullptr;
}

// --- Target queries ---------------------------------------------------------------------------

void EnemiesController::RebuildGridIfStale() {
    // Queries between two changes share one build. Code that moves enemies or changes the active
    // list has to set gridStale_, or towers will aim using old cells.
    if (!gridStale_) return;
    grid_.Build(activeEnemies);
    gridStale_ = false;
}

// Compares with each handle in turn, so Query asks only about living enemies that are already in
// range.
bool EnemiesController::ExcludeEnemy(const Enemy* enemy, std::span<const EnemyHandle> excludeEnemies) {
    for (const EnemyHandle& handle : excludeEnemies) {
        if (handle.Refers(enemy)) return true;
    }
    return false;
}

namespace {

// The best candidate of a target query so far: the largest or smallest value, ties to the
// earlier enemy of the list whatever order the cells gave.
struct QueryBest {
    bool wantsLarger;
    Enemy* enemy = nullptr;
    float value;
    int order = INT_MAX;

    // When the larger value wins, a candidate has to be above 0 to be taken at all: an enemy at
    // distance 0 is not picked as First, though it can be picked as Last.
    explicit QueryBest(bool larger) : wantsLarger(larger), value(larger ? 0.0f : FLT_MAX) {}

    // A tie counts only once some enemy has been taken; otherwise the starting value itself could
    // be matched. Of two enemies at 5.0 with orders 3 and 1, the one with order 1 wins whichever
    // is offered first. A NaN value loses each comparison.
    [[nodiscard]] bool MayTake(float candidateValue, int candidateOrder) const {
        const bool better = wantsLarger ? candidateValue > value : candidateValue < value;
        return better || (enemy != nullptr && candidateValue == value && candidateOrder < order);
    }

    void Offer(Enemy* candidate, float candidateValue, int candidateOrder) {
        if (!MayTake(candidateValue, candidateOrder)) return;
        enemy = candidate;
        value = candidateValue;
        order = candidateOrder;
    }
};

}  // namespace

// Finds the best living enemy in range, the edge included. With bestIgnoringIce it also reports
// the best one when ice is disregarded, so the icing gun gets its preferred target and its
// fallback from one walk. Both are null when nobody qualifies.
Enemy* EnemiesController::Query(QueryKind kind, Vec2 position, float range, TowerType towerType,
                                bool skipIcingEnemies, std::span<const EnemyHandle> excludeEnemies,
                                Enemy** bestIgnoringIce) {
    RebuildGridIfStale();
    // Other towers ignore the flag, so an iced enemy stays a normal target for them.
    const bool skipIced = skipIcingEnemies && towerType == TowerType::IcingGun;
    const float range2 = range * range;
    const bool wantsLarger = kind == QueryKind::First || kind == QueryKind::Strongest;
    const bool byDistance = kind == QueryKind::First || kind == QueryKind::Last;
    QueryBest best(wantsLarger);
    QueryBest anyIce(wantsLarger);
    const bool wantAny = bestIgnoringIce != nullptr;
    // An enemy in range goes through the filters every query shares, then to both answers.
    const auto consider = [&](Enemy* enemy, float value, int order) {
        if (enemy->isDead || enemy->removeFromActive) return;
        if (!excludeEnemies.empty() && ExcludeEnemy(enemy, excludeEnemies)) return;
        if (wantAny) anyIce.Offer(enemy, value, order);
        if (skipIced && enemy->damageTimeTimer > 0.0f) return;
        best.Offer(enemy, value, order);
    };
    // This path serves only First and Last, since grid entries carry distances and not health.
    // Strongest and Weakest have to read each enemy in the other branch.
    if (byDistance && grid_.DistancesCurrent()) {
        // The grid knows every distance: a cell or an entry that cannot beat the best found so
        // far is passed over without reading its enemy.
        const auto mayBeat = [&](float value, int order) {
            return best.MayTake(value, order) || (wantAny && anyIce.MayTake(value, order));
        };
        grid_.ForEachCellNear(position, range, [&](std::span<const EnemyGrid::Entry> cell, float furthest, float nearest) {
            // INT_MIN lets a cell that merely equals the best value through, because one of its
            // enemies may win the tie by order. If First holds 12.4, a cell whose furthest is 11.9
            // is skipped and one at 12.4 is searched.
            if (!mayBeat(wantsLarger ? furthest : nearest, INT_MIN)) return;
            for (const EnemyGrid::Entry& entry : cell) {
                if (!mayBeat(entry.distance, entry.order)) continue;
                if (!((entry.position - position).SqrLength() <= range2)) continue;
                consider(entry.enemy, entry.distance, entry.order);
            }
        });
    } else {
        const bool positionsCurrent = grid_.PositionsCurrent();
        grid_.ForEachNear(position, range, [&](const EnemyGrid::Entry& entry) {
            Enemy* enemy = entry.enemy;
            const Vec2 at = positionsCurrent ? entry.position : enemy->ObjectPosition();
            if (!((at - position).SqrLength() <= range2)) return;
            consider(enemy, byDistance ? enemy->distance : enemy->health, entry.order);
        });
    }
    if (wantAny) *bestIgnoringIce = anyIce.enemy;
    return best.enemy;
}

Enemy* EnemiesController::GetFirstEnemy(Vec2 position, float range, TowerType towerType, bool skipIcingEnemies,
                                        std::span<const EnemyHandle> excludeEnemies) {
    return Query(QueryKind::First, position, range, towerType, skipIcingEnemies, excludeEnemies);
}

Enemy* EnemiesController::GetLastEnemy(Vec2 position, float range, TowerType towerType, bool skipIcingEnemies,
                                       std::span<const EnemyHandle> excludeEnemies) {
    return Query(QueryKind::Last, position, range, towerType, skipIcingEnemies, excludeEnemies);
}

Enemy* EnemiesController::GetStrongestEnemy(Vec2 position, float range, TowerType towerType, bool skipIcingEnemies,
                                            std::span<const EnemyHandle> excludeEnemies) {
    return Query(QueryKind::Strongest, position, range, towerType, skipIcingEnemies, excludeEnemies);
}

Enemy* EnemiesController::GetWeakestEnemy(Vec2 position, float range, TowerType towerType, bool skipIcingEnemies,
                                          std::span<const EnemyHandle> excludeEnemies) {
    return Query(QueryKind::Weakest, position, range, towerType, skipIcingEnemies, excludeEnemies);
}

// TowerTargetMode::All aims at the weakest, like Weak, and a mode not listed finds nobody.
Enemy* EnemiesController::GetEnemy(Vec2 position, float range, TowerTargetMode mode, TowerType towerType,
                                   std::span<const EnemyHandle> excludeEnemies) {
    QueryKind kind;
    switch (mode) {
        case TowerTargetMode::First: kind = QueryKind::First; break;
        case TowerTargetMode::Last: kind = QueryKind::Last; break;
        case TowerTargetMode::Strong: kind = QueryKind::Strongest; break;
        case TowerTargetMode::Weak:
        case TowerTargetMode::All: kind = QueryKind::Weakest; break;
        default: return nullptr;
    }
    // Only the icing gun prefers the un-iced, and takes an iced one when nobody else is in range;
    // one walk over the cells answers both.
    if (towerType != TowerType::IcingGun) return Query(kind, position, range, towerType, false, excludeEnemies);
    Enemy* anyEnemy = nullptr;
    // Being un-iced counts for more than the mode: on First, an un-iced enemy at 6.0 is chosen
    // over an iced one at 9.0.
    Enemy* unIced = Query(kind, position, range, towerType, true, excludeEnemies, &anyEnemy);
    return unIced != nullptr ? unIced : anyEnemy;
}

// Appends in cell order without clearing or sorting, which is left to the callers, as is
// rebuilding the grid first. The edge is excluded here, unlike in Query, and the stored distance
// is the squared one.
void EnemiesController::CollectInRadius(Vec2 position, float radius, std::vector<EnemyAndDistance>& out) const {
    const float radius2 = radius * radius;
    const bool positionsCurrent = grid_.PositionsCurrent();
    grid_.ForEachNear(position, radius, [&](const EnemyGrid::Entry& entry) {
        Enemy* enemy = entry.enemy;
        const float d2 = ((positionsCurrent ? entry.position : enemy->ObjectPosition()) - position).SqrLength();
        if (!(d2 < radius2) || enemy->isDead || enemy->removeFromActive) return;
        out.push_back({enemy, d2, entry.order});
    });
}

// Sorted by list order, so the result does not depend on how the cells are walked. The span looks
// into radiusResult_ and holds only until the next call; a caller that needs it longer has to copy
// it.
std::span<Enemy* const> EnemiesController::GetEnemiesInRadius(Vec2 position, float radius) {
    RebuildGridIfStale();
    radiusScratch_.clear();
    CollectInRadius(position, radius, radiusScratch_);
    std::sort(radiusScratch_.begin(), radiusScratch_.end(),
              [](const EnemyAndDistance& a, const EnemyAndDistance& b) { return a.order < b.order; });
    radiusResult_.clear();
    for (const EnemyAndDistance& hit : radiusScratch_) radiusResult_.push_back(hit.enemy);
    return radiusResult_;
}

// Waiting enemies cannot be picked. During a step the pick may be one that has already been
// returned, and it may be dead at any time.
Enemy* EnemiesController::GetRandomEnemy() {
    if (activeEnemies.empty()) return nullptr;
    return activeEnemies[static_cast<std::size_t>(RandomRange(0, static_cast<int>(activeEnemies.size())))];
}

// --- Damage -----------------------------------------------------------------------------------

void EnemiesController::Damage(Enemy& enemy, float damage, Tower* tower) {
    DamageWith(enemy, damage, tower, ReadTowerHit(tower));
}

// The common end of each hit. The tower's data arrives already read, so an area hit reads it once
// for all its victims and goo can name a tower type that has left. Bodies may be hit again, but
// isDead prevents a second death.
void EnemiesController::DamageWith(Enemy& enemy, float damage, Tower* tower, const TowerHit& hit) {
    if (enemy.spawnScale < 1.0f) return;
    // Drawn even for an invincible enemy, so invincibility does not shift the random numbers that
    // follow.
    const float r = Rng().Value();
    if (!enemy.invincible) {
        const bool critical = r < kCriticalChance;
        const CardsManager& cards = CardsManager::Get();
        const double heavyweight = cards.GetWorldMod(world_, WorldPropertyType::Heavyweight);
        // This modifier is a bonus on top of 1, while heavyweight is a factor as it stands: a
        // Smackdown value of 0.25 multiplies by 1.25.
        const double supercharge = hit.supercharged ? cards.GetWorldMod(world_, WorldPropertyType::Smackdown) + 1.0 : 1.0;
        // Worked through: damage 20, critical, heavyweight 1.1 and supercharge 1.25 give 20 * 5 *
        // 1.1 * 1.25 = 137.5. Doubles leave room for large products before the limit below.
        double dealt = (critical ? kCriticalFactor : 1.0) * heavyweight * supercharge * static_cast<double>(damage);
        // A broken formula (NaN, negative) must not heal or poison the health.
        if (!(dealt > 0.0)) dealt = 0.0;
        // Keeps the later conversion to float finite; an infinite product ends up here as well.
        if (dealt > FLT_MAX) dealt = FLT_MAX;
        // The health test comes first so that a body shows no more damage numbers. The return
        // value of ShowDamage also decides whether the hit is heard.
        if (enemy.health > 0.0f && enemy.ShowDamage(critical, SaturatingToU64(dealt), hit.type) && battle_ != nullptr) {
            const bool donut = hit.type == TowerType::DonutLauncher;
            if (donut) battle_->PlaySound("EnemyPinballHit", false);
            if (critical) {
                battle_->PlaySound("EnemyCriticalHit", false);
            } else if (!donut) {
                battle_->PlaySound("EnemyHit", false);
            }
        }
        enemy.flashAmount = 0.75f;
        // Credits at most the health that was left: a hit of 50 on an enemy with 30 counts as 30.
        // It must therefore stand before the subtraction.
        if (hit.present && enemy.health > 0.0f && static_cast<std::size_t>(hit.type) < damageByKind_.size())
            damageByKind_[static_cast<std::size_t>(hit.type)] += std::min(dealt, static_cast<double>(enemy.health));
        enemy.health -= static_cast<float>(dealt);
        enemy.PlayStretchAnimation();
        if (hit.type == TowerType::Scale && hit.present) enemy.PlayJumpAnimation();
    }
    if (enemy.health <= 0.0f && !enemy.isDead) HandleEnemyDeath(enemy, tower);
}

// Deals the first hit at once, then leaves goo behind. Icing again replaces tower, rate and time
// instead of adding to them, so only the latest goo works. A negative or NaN duration becomes 0,
// and without tower data the rate is 0.
void EnemiesController::DamageOverTime(Enemy& enemy, float damage, Tower* tower, float numSeconds) {
    const TowerHit hit = ReadTowerHit(tower);
    DamageWith(enemy, damage, tower, hit);
    enemy.lastIcingTowerDamagedBy = tower;
    enemy.lastIcingTowerSerial = TowerSerial(tower);
    enemy.lastIcingTowerType = hit.type;
    enemy.lastIcingDamagePerSecond = hit.present ? TowerBalanceDamage(hit.type, hit.level) : 0.0f;
    enemy.damageTimeTimer = numSeconds > 0.0f ? numSeconds : 0.0f;
    enemy.SetIcedMaterial();
}

// Hits the enemies inside the circle from the nearest outwards, so a limit spares the furthest.
// The limit counts down to exactly 0, which makes a negative one such as -1 mean no limit. Victims
// are appended to hitEnemies, which is not cleared here.
void EnemiesController::DamageEnemiesInRadius(Vec2 position, float damage, float radius, Tower* tower,
                                              bool useFalloff, int hitLimit, std::vector<Enemy*>* hitEnemies) {
    RebuildGridIfStale();
    if (static_cast<std::size_t>(areaDepth_) >= sortBuffers_.size()) sortBuffers_.resize(sortBuffers_.size() * 2);
    std::vector<EnemyAndDistance>& hits = sortBuffers_[static_cast<std::size_t>(areaDepth_)];
    hits.clear();
    CollectInRadius(position, radius, hits);
    std::sort(hits.begin(), hits.end(), [](const EnemyAndDistance& a, const EnemyAndDistance& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
    // Raised before the first hit, so an area hit set off by a kill in this loop takes the next
    // buffer and leaves this list alone.
    ++areaDepth_;
    const TowerHit hit = ReadTowerHit(tower);
    // An enemy collected earlier may have been killed by a nested hit since; it still uses up one
    // hit of the limit.
    for (std::size_t i = 0; i < hits.size() && hitLimit != 0; ++i) {
        Enemy& enemy = *hits[i].enemy;
        // Hits in a strict circle have radius > 0, so the falloff never divides by zero.
        const float dealt = useFalloff ? damage * (1.0f - std::sqrt(hits[i].distance) / radius) : damage;
        // The stored distance is squared, hence the root above: damage 100 and radius 2 at a
        // squared distance of 0.25 give 100 * (1 - 0.5 / 2) = 75.
        DamageWith(enemy, dealt, tower, hit);
        --hitLimit;
        if (hitEnemies != nullptr) hitEnemies->push_back(&enemy);
    }
    --areaDepth_;
}

void EnemiesController::DamageEnemiesInCone(Vec2 position, float radius, float coneAngleDeg, Vec2 direction,
                                            float damage, Tower* tower) {
    RebuildGridIfStale();
    if (static_cast<std::size_t>(areaDepth_) >= coneBuffers_.size()) coneBuffers_.resize(coneBuffers_.size() * 2);
    std::vector<EnemyAndDistance>& inCone = coneBuffers_[static_cast<std::size_t>(areaDepth_)];
    inCone.clear();
    const float radius2 = radius * radius;
    const Vec2 facing = direction.Normalized();
    // The angle is the full opening, so half of it is compared: a 90 degree cone accepts up to 45
    // degrees to each side, a dot product of about 0.707 or more.
    const float minDot = std::cos(coneAngleDeg * 0.5f * math::kDegToRad);
    // The grid holds object positions; the cone measures aiming points, a collider offset away.
    grid_.ForEachNear(position, radius + grid_.AimMargin(), [&](const EnemyGrid::Entry& entry) {
        Enemy* enemy = entry.enemy;
        if (enemy->isDead || enemy->removeFromActive) return;
        const Vec2 toEnemy = enemy->GetPosition() - position;
        const float d2 = toEnemy.SqrLength();
        if (d2 > radius2) return;
        const float dot = Vec2::Dot(toEnemy.Normalized(), facing);
        // The first test limits the cone to the half plane in front, even for an angle above 180
        // degrees.
        if (dot < 0.0f || dot < minDot) return;
        inCone.push_back({enemy, d2, entry.order});
    });
    // List order, not nearness, decides here: when the tower's limit is smaller than the crowd,
    // the enemies earliest in the list are hit.
    std::sort(inCone.begin(), inCone.end(),
              [](const EnemyAndDistance& a, const EnemyAndDistance& b) { return a.order < b.order; });
    ++areaDepth_;
    const TowerHit hit = ReadTowerHit(tower);
    int limit = TowerHitLimit(tower);
    for (std::size_t i = 0; i < inCone.size() && limit != 0; ++i) {
        DamageWith(*inCone[i].enemy, damage, tower, hit);
        --limit;
    }
    --areaDepth_;
}

// --- Death and splitting ----------------------------------------------------------------------

void EnemiesController::HandleEnemyDeath(Enemy& enemy, Tower* tower) {
    ClearMiniBossFx(enemy);
    ClearDizzyFx(enemy);
    // Set before anything is spawned or announced, so damage dealt by a kill handler cannot kill
    // the same enemy again.
    enemy.isDead = true;
    const float now = Now();
    enemy.timeOfDeath = now + kDeadBodySeconds;

    const EnemyType kind = enemy.EnemyType;
    if (IsSplittingKind(kind)) {
        SplitEnemy(enemy);
        if (enemy.splitLevel > 0) {
            // The pieces take its place, so this body is hidden and returned at its next step once
            // time has moved on, without the two seconds.
            enemy.SetVisible(false);
            enemy.timeOfDeath = now;
        } else {
            enemy.PlayDieAnimation();
        }
    } else if (kind == EnemyType::Fossil || kind == EnemyType::Fossil_MINIBOSS) {
        enemy.PlayDieAnimation();
        const EnemyType raptorKind = kind == EnemyType::Fossil ? EnemyType::Raptor : EnemyType::Raptor_MINIBOSS;
        // The raptor takes over level and health multiplier, grows in and waits in
        // generatedEnemies for the next step.
        if (Enemy* raptor = SpawnEnemy(raptorKind, enemy.Level, enemy.healthMultiplier, true, false)) {
            // SpawnEnemy put it at the start of the path, so its distance and position are moved
            // to where the fossil fell, keeping its own random offset.
            raptor->distance = enemy.distance;
            if (path_ != nullptr) {
                const Vec2 at = path_->GetCoordinates(raptor->distance) + raptor->randomPositionOffset;
                raptor->lastPosition = at;
                raptor->SetPosition(at);
            }
        }
    } else {
        enemy.PlayDieAnimation();
    }

    enemy.SetNormalMaterial();
    enemy.damageTimeTimer = 0;
    enemy.SetPostDeathRenderingOrder();
    // Credit needs a tower, but the event below is raised for each death, so its listeners have to
    // expect a null tower.
    if (tower != nullptr) CreditTowerKill(tower);
    // At this point the enemy is still out of the pool, so listeners can read its kind and place.
    // They may also reset all enemies, and nothing after this line in the method touches it.
    OnEnemyKilled.Invoke(&enemy, tower);
    if (battle_ != nullptr) battle_->PlaySound("EnemyKill", false);
}

// Once the goal has been reached no more pieces appear. Otherwise two are made, each with one
// split fewer than the parent.
void EnemiesController::SplitEnemy(Enemy& enemy) {
    if (enemyHasReachedGoal) return;
    if (enemy.splitLevel <= 0) return;
    SplitSpawnEnemy(enemy, enemy.splitLevel - 1, -kSplitOffset, enemy.healthMultiplier);
    SplitSpawnEnemy(enemy, enemy.splitLevel - 1, kSplitOffset, enemy.healthMultiplier);
}

// Makes one piece of a split without going through SpawnEnemy, so SetUpKind does not run: a piece
// has no special logic and copies its parent's offset instead of drawing one. Returns null when
// the spawner gives nothing.
Enemy* EnemiesController::SplitSpawnEnemy(Enemy& e, int splitLevel, float offsetDistance, float healtMultiplier) {
    if (spawner_ == nullptr) return nullptr;
    EnemyType kind;
    // A level of 1 means second stage, 0 means third; whether the piece is a mini-boss follows
    // from the parent's kind.
    if (splitLevel >= 1) {
        kind = e.EnemyType == EnemyType::Splitting_MINIBOSS ? EnemyType::Splitting_L2_MINIBOSS : EnemyType::Splitting_L2;
    } else {
        kind = e.EnemyType == EnemyType::Splitting_L2_MINIBOSS ? EnemyType::Splitting_L3_MINIBOSS : EnemyType::Splitting_L3;
    }
    Enemy* spawned = spawner_->Spawn(kind);
    if (spawned == nullptr) return nullptr;
    Enemy& piece = *spawned;
    ResetForSpawn(piece, kind, e.Level, healtMultiplier);
    piece.spawnScale = 1.0f;
    piece.SetScale(Vec3::One());
    piece.SetOwnAnimatorEnabled(true);
    piece.distance = e.distance + offsetDistance;
    piece.splitLevel = splitLevel;
    // Every stage of one splitting enemy starts with the first stage's health.
    const float health = SpawnHealth(e.EnemyType, e.Level, healtMultiplier, piece);
    piece.startHealth = health;
    piece.health = health;
    // Both pieces keep the parent's offset from the path, so they walk in its lane, half a unit
    // apart.
    piece.randomPositionOffset = e.randomPositionOffset;
    // Shown first where the parent fell; the next step places the piece by its own distance.
    piece.lastPosition = e.ObjectPosition();
    piece.SetPosition(e.ObjectPosition());
    piece.SetNextPosition(e.ObjectPosition());
    // Waits for the next step like other queued enemies, because a split often happens while
    // Update is walking activeEnemies.
    generatedEnemies.push_back(&piece);
    return &piece;
}

}  // namespace ok
