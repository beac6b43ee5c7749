/*
 * Loads a battle with a steady crowd and reports frame timing, two jobs that share no state and
 * switch on separately. BeforeTick drives the load: it runs the one-time setup in Begin, then on
 * later ticks kills enemies near the path's end and refills the crowd. AfterFrame keeps its own
 * clock and frame count, and prints to stdout.
 */
#include "StressMode.h"

#include <cstdio>
#include <ctime>
#include <span>

#include "battle/Battle.h"
#include "battle/MainScene.h"
#include "battle/WorldLayout.h"
#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "enemies/WalkablePath.h"
#include "meta/WorldSetup.h"
#include "towers/TowerKinds.h"
#include "towers/TowersController.h"

namespace ok::app {

namespace {

constexpr int kWaveIndex = 120;
constexpr int kTowers = 15;
constexpr EnemyType kCrowd[] = {EnemyType::Devil, EnemyType::Tank, EnemyType::Wizard, EnemyType::Speedy, EnemyType::Hybrid};
constexpr std::size_t kCrowdKinds = sizeof(kCrowd) / sizeof(kCrowd[0]);

}  // namespace

Battle* StressMode::CurrentBattle() {
    if (Battle* battle = battle_.Get()) return battle;
    battle_ = MainScene::ActiveBattle();
    return battle_.Get();
}

void StressMode::Begin() {
    if (!Active() || begun_) return;
    Battle* battle = CurrentBattle();
    if (battle == nullptr) return;
    begun_ = true;
    battle->SetWave(kWaveIndex);
    TowersController& towers = *battle->GetTowersController();
    const auto layout = WorldLayout::Load(WorldSetup::WorldIndex());
    for (int i = 0; i < kTowers; ++i) {
        // Fallback grid for a tower without a layout spot: eight columns 0.6 apart, then a second
        // row, so tower 9 lands at x -1.65, y -1.7.
        Vec2 at{-2.25f + 0.6f * static_cast<float>(i % 8), i < 8 ? 0.3f : -1.7f};
        if (layout && static_cast<std::size_t>(i) < layout->towerSpots.size()) {
            at = layout->towerSpots[static_cast<std::size_t>(i)].towerPosition;
        }
        const bool gold = i % 5 == 0;
        const std::span<const TowerType> kinds = BuildableTowerTypes();
        towers.CreateTower(kinds[static_cast<std::size_t>(i) % kinds.size()], at, gold, false);
    }
    EnemiesController& enemies = *battle->GetEnemiesController();
    for (EnemyType kind : kCrowd) {
        // Integer division drops the remainder and the 8 more than covers it: 1000 enemies give
        // 208 of each kind, 3 give 8.
        for (int i = 0; i < enemies_ / static_cast<int>(kCrowdKinds) + 8; ++i) enemies.SpawnEnemy(kind, 1, 1.0f, false, true);
    }
    enemies.ResetEnemies();
}

void StressMode::BeforeTick() {
    if (!Active()) return;
    // The battle finishes setting itself up in its first frames (pools, spawners).
    if (!begun_ && ++ticks_ > 2) Begin();
    // Begin leaves begun_ false when it finds no battle, so the next tick tries again.
    if (!begun_) return;
    Battle* battle = CurrentBattle();
    if (battle == nullptr) return;
    EnemiesController& enemies = *battle->GetEnemiesController();
    // Nobody reaches the recipe (that would end the battle): the last tenth of the path kills.
    const float wall = enemies.Path() != nullptr ? 0.9f * enemies.Path()->Length() : 1e30f;
    for (Enemy* enemy : enemies.ActiveEnemies()) {
        if (!enemy->isDead && enemy->spawnScale >= 1.0f && enemy->distance > wall) {
            enemy->invincible = false;
            enemies.Damage(*enemy, 1e30f, nullptr);
        }
    }
    // Only the shortfall is spawned, and next_ carries over between ticks so the kinds keep
    // rotating.
    for (int n = enemies.GetEnemiesCount(); n < enemies_; ++n) {
        enemies.SpawnEnemy(kCrowd[next_++ % kCrowdKinds], 40, 4.0f, false, true);
    }
}

void StressMode::AfterFrame() {
    if (!reportFirstFrame_) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    if (!reported_) {
        reported_ = true;
        windowStartNs_ = ns;
        std::printf("first-frame-unix-ns %lld\n", ns);
        std::fflush(stdout);
        return;
    }
    ++framesInWindow_;
    // The window closes on the first frame at or past five seconds, so the rate divides by the
    // time really elapsed: 303 frames in 5.05 s print 60.0.
    if (ns - windowStartNs_ >= 5000000000LL) {
        std::printf("fps %.1f\n", static_cast<double>(framesInWindow_) * 1e9 / static_cast<double>(ns - windowStartNs_));
        std::fflush(stdout);
        windowStartNs_ = ns;
        framesInWindow_ = 0;
    }
}

}  // namespace ok::app
