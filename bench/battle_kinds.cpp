// The cost of one simulation frame of a crowded battle with every tower kind at work: "The
// Kitchen" at wave index 120 with a steady crowd of living enemies and a mixed line-up of 24
// towers, two of each kind (the animated lobbers, the toaster, the donut launcher, the mixer,
// the scale, the cake and the steam blaster's cone among them), and the bullets they keep in
// flight. Reports the median frame, the cost per living enemy and the heap allocations per frame
// once the pools are warm.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/Battle.h"
#include "battle/MainScene.h"
#include "battle/ProcessState.h"
#include "bullets/BulletsController.h"
#include "cards/CardProps.h"
#include "cards/CardsManager.h"
#include "config/GameConfigManager.h"
#include "economy/CoinsManager.h"
#include "economy/Resources.h"
#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "enemies/WalkablePath.h"
#include "engine/MainLoop.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/TemplateLibrary.h"
#include "meta/WorldSetup.h"
#include "persistence/PersistentDataManager.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "support/AllocationCounter.h"
#include "support/FrameMeasure.h"
#include "support/StressBattle.h"
#include "towers/TowersController.h"
#include "waves/Waves.h"

namespace ok::bench {
namespace {

constexpr int kWaveIndex = 120;

constexpr std::array<EnemyType, 5> kCrowd{EnemyType::Devil, EnemyType::Tank, EnemyType::Wizard,
                                          EnemyType::Speedy, EnemyType::Hybrid};
constexpr std::array<TowerType, 12> kKinds{
    TowerType::CookieJar, TowerType::Catapult, TowerType::RollingPinLauncher, TowerType::Mixer,
    TowerType::IcingGun,  TowerType::SteamBlaster, TowerType::Scale, TowerType::Toaster,
    TowerType::DonutLauncher, TowerType::Cake, TowerType::Gatling, TowerType::Maple};

void BM_BattleKinds(benchmark::State& state) {
    const int living = static_cast<int>(state.range(0));
    StressBattle battle(WorldType::World1, kWaveIndex, 7);
    if (!battle.Ready()) {
        state.SkipWithError("the battle could not be built");
        return;
    }
    // Two rows of twelve: every kind in each row, some in their gold look.
    battle.PlaceTowers(kKinds, 24, 12, 5);
    // Pools as deep as the crowd and its fallen bodies can hold, and every kind's first spawn
    // done (it sets up the look), so the measured frames see pools at their size.
    battle.PrefillPools(kCrowd, living);
    std::vector<EnemyType> everyKind;
    for (int k = 0; k < kEnemyTypeCount; ++k) everyKind.push_back(static_cast<EnemyType>(k));
    battle.PrefillPools(everyKind, 64);
    // Warm up for six simulated minutes: pools grow to the crowd, the damage numbers reach their
    // cap, bullets fill the air, buffers reach their sizes.
    for (int i = 0; i < 21600; ++i) battle.Frame(living, kCrowd, 40, 4.0f);
    if (battle.Lost()) {
        state.SkipWithError("an enemy reached the recipe; the battle stopped");
        return;
    }

    MeasureFrames(state, battle, [&] { battle.Frame(living, kCrowd, 40, 4.0f); });
}

BENCHMARK(BM_BattleKinds)->Arg(50)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true)->MinTime(1.0);

}  // namespace
}  // namespace ok::bench

BENCHMARK_MAIN();
