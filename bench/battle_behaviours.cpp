// The cost of one frame of a battle whose crowd is, world by world, the enemies that have a
// behaviour of their own (teleporters, wanderers, whips, force fields, and that world's bosses
// with their stomps, roars and minions), over the shipped balance against every tower kind (24
// towers). Reports the median frame, the living crowd and the heap allocations per frame once
// the pools are warm.
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/Battle.h"
#include "enemies/EnemyProps.h"
#include "support/FrameMeasure.h"
#include "support/StressBattle.h"

namespace ok::bench {
namespace {

constexpr int kWaveIndex = 40;

// The kinds that carry a behaviour of their own, ordinary and mini-boss.
constexpr EnemyType kWithBehaviour[] = {
    EnemyType::Wizard,     EnemyType::Wizard_MINIBOSS,     EnemyType::CookieRobot, EnemyType::CookieRobot_MINIBOSS,
    EnemyType::Hybrid,     EnemyType::Hybrid_MINIBOSS,     EnemyType::Indiana,     EnemyType::Indiana_MINIBOSS,
    EnemyType::ForceField, EnemyType::ForceField_MINIBOSS, EnemyType::Boss0Naked,  EnemyType::Boss0Armor,
    EnemyType::BossAlien,  EnemyType::BossAlienArmored,    EnemyType::BossTrex,
};

void BM_EnemiesWithBehaviours(benchmark::State& state) {
    const auto world = static_cast<WorldType>(state.range(0));
    const int living = static_cast<int>(state.range(1));
    StressBattle battle(world, kWaveIndex, 11);
    std::vector<EnemyType> kinds;
    for (EnemyType kind : kWithBehaviour) {
        const EnemyType card = IsMiniBoss(kind) ? EnemyProps::NonBossEnemyForMiniBossType(kind) : kind;
        if (EnemyProps::IsInWorld(card, static_cast<int>(world))) kinds.push_back(kind);
    }
    if (!battle.Ready() || kinds.empty()) {
        state.SkipWithError("the battle could not be built");
        return;
    }
    // Pools as deep as the crowd can ever get per kind (bodies lie two seconds), so that a rare
    // new peak late in the run does not count as a frame's allocation; the minions too.
    battle.PrefillPools(kinds, 64);
    constexpr EnemyType kMinions[] = {EnemyType::AstroGinger, EnemyType::CookieRobot, EnemyType::JetpackCookie,
                                      EnemyType::ForceField};
    battle.PrefillPools(kMinions, 64);
    // Every tower kind, area kinds included, two of each, some in their gold look.
    battle.PlaceTowers(kEveryTowerKind, 24, 12, 5);
    // Three simulated minutes: every kind has stopped, jumped, shielded, roared and released
    // minions many times over, and every pool and buffer has reached its size.
    for (int i = 0; i < 10800; ++i) battle.Frame(living, kinds, 20, 1.0f);

    MeasureFrames(state, battle, living, [&] { battle.Frame(living, kinds, 20, 1.0f); });
    state.counters["game_seconds"] = battle.battle().GameDuration;
    state.counters["behaviour_kinds"] = static_cast<double>(kinds.size());
}

BENCHMARK(BM_EnemiesWithBehaviours)
    ->ArgNames({"world", "living"})
    ->Args({0, 100})
    ->Args({1, 100})
    ->Args({2, 100})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->MinTime(1.0);

}  // namespace
}  // namespace ok::bench

BENCHMARK_MAIN();
