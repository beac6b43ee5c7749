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
    const auto frame = [&] { battle.Frame(living, kKitchenCrowd, 40, 4.0f); };
    // Warm up for two simulated minutes (twenty seconds for the big crowds, whose frames are long) and on
    // until nothing grows: pools grow to the crowd, the damage numbers reach their cap, bullets
    // fill the air, buffers reach their sizes.
    const int warmUp = living > 1000 ? 1200 : 7200;
    WarmUp(warmUp, 2 * warmUp, frame);

    MeasureFrames(state, battle, living, frame);
}

BENCHMARK(BM_BattleStep)->Arg(50)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true)->MinTime(1.0);
// The crowds of late cycles, splitters and the alien boss's minions: fewer rounds, as each
// round's warm-up alone takes a while.
BENCHMARK(BM_BattleStep)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)->ReportAggregatesOnly(true)->MinTime(0.5);

}  // namespace
}  // namespace ok::bench

BENCHMARK_MAIN();
