// The cost of one simulation frame of a crowded battle with every tower kind at work: "The
// Kitchen" at wave index 120 with a steady crowd of living enemies and a mixed line-up of 24
// towers, two of each kind (the animated lobbers, the toaster, the donut launcher, the mixer,
// the scale, the cake and the steam blaster's cone among them), and the bullets they keep in
// flight. Reports the median frame, the cost per living enemy and the heap allocations per frame
// once the pools are warm.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "support/FrameMeasure.h"
#include "support/StressBattle.h"

namespace ok::bench {
namespace {

constexpr int kWaveIndex = 120;

void BM_BattleKinds(benchmark::State& state) {
    const int living = static_cast<int>(state.range(0));
    StressBattle battle(WorldType::World1, kWaveIndex, 7);
    if (!battle.Ready()) {
        state.SkipWithError("the battle could not be built");
        return;
    }
    // Two rows of twelve: every kind in each row, some in their gold look.
    battle.PlaceTowers(kEveryTowerKind, 24, 12, 5);
    // Pools as deep as the crowd and its fallen bodies can hold (a big crowd's five kinds share
    // it), and every kind's first spawn done (it sets up the look), so the measured frames see
    // pools at their size.
    battle.PrefillPools(kKitchenCrowd, living > 1000 ? living / 2 + 64 : living);
    std::vector<EnemyType> everyKind;
    for (int k = 0; k < kEnemyTypeCount; ++k) everyKind.push_back(static_cast<EnemyType>(k));
    battle.PrefillPools(everyKind, 64);
    const auto frame = [&] { battle.Frame(living, kKitchenCrowd, 40, 4.0f); };
    // Warm up for six simulated minutes (twenty seconds for the big crowds, whose frames are long) and on
    // until nothing grows: pools grow to the crowd, the damage numbers reach their cap, bullets
    // fill the air, buffers reach their sizes.
    const int warmUp = living > 1000 ? 1200 : 21600;
    WarmUp(warmUp, 2 * warmUp, frame);
    if (battle.Lost()) {
        state.SkipWithError("an enemy reached the recipe; the battle stopped");
        return;
    }

    MeasureFrames(state, battle, living, frame);
}

BENCHMARK(BM_BattleKinds)->Arg(50)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true)->MinTime(1.0);
// The crowds of late cycles, splitters and the alien boss's minions: fewer rounds, as each
// round's warm-up alone takes a while.
BENCHMARK(BM_BattleKinds)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)->ReportAggregatesOnly(true)->MinTime(0.5);

}  // namespace
}  // namespace ok::bench

BENCHMARK_MAIN();
