// The cost of one simulation frame of a crowded battle built from the shipped balance: "The
// Kitchen" at wave index 120 (its second cycle) with a steady crowd of living enemies, 20 plain
// towers and the bullets they keep in flight. Reports the median frame, the cost per living
// enemy and the heap allocations per frame once the pools are warm.
#include <benchmark/benchmark.h>

#include <array>

#include "support/FrameMeasure.h"
#include "support/StressBattle.h"

namespace ok::bench {
namespace {

constexpr int kWaveIndex = 120;
constexpr std::array<TowerType, 3> kPlainKinds{TowerType::CookieJar, TowerType::IcingGun, TowerType::Gatling};

void BM_BattleStep(benchmark::State& state) {
    const int living = static_cast<int>(state.range(0));
    StressBattle battle(WorldType::World1, kWaveIndex, 7);
    if (!battle.Ready()) {
        state.SkipWithError("the battle could not be built");
        return;
    }
    battle.PlaceTowers(kPlainKinds, 20);
    battle.PrefillPools(kKitchenCrowd, living / 2 + 16);
    // Warm up for two simulated minutes: pools grow to the crowd, the damage numbers reach their
    // cap, bullets fill the air, buffers reach their sizes.
    for (int i = 0; i < 7200; ++i) battle.Frame(living, kKitchenCrowd, 40, 4.0f);

    MeasureFrames(state, battle, [&] { battle.Frame(living, kKitchenCrowd, 40, 4.0f); });
}

BENCHMARK(BM_BattleStep)->Arg(50)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true)->MinTime(1.0);

}  // namespace
}  // namespace ok::bench

BENCHMARK_MAIN();
