#pragma once
// The measured part of the frame-cost benchmarks: runs the benchmark's frames, then reports the
// living enemies, bullets in flight, heap allocations per frame and the cost per living enemy.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

#include "support/AllocationCounter.h"
#include "support/StressBattle.h"

namespace ok::bench {

inline void MeasureFrames(benchmark::State& state, StressBattle& battle, const std::function<void()>& frame) {
    double livingSum = 0;
    double bulletSum = 0;
    std::uint64_t frames = 0;
    const AllocationScope allocations;
    ArmAllocationTrap(std::getenv("OK_BENCH_TRAP_ALLOCATIONS") != nullptr);
    for (auto _ : state) {
        frame();
        livingSum += battle.Living();
        bulletSum += static_cast<double>(battle.BulletsInFlight());
        ++frames;
    }
    ArmAllocationTrap(false);
    const double allocs = static_cast<double>(allocations.Count());  // before the counters allocate
    if (battle.Lost()) state.SkipWithError("an enemy reached the recipe; the battle stopped");
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    const double meanLiving = livingSum / n;
    state.counters["living_enemies"] = meanLiving;
    state.counters["bullets_in_flight"] = bulletSum / n;
    state.counters["allocs_per_frame"] = allocs / n;
    state.counters["ns_per_enemy"] =
        benchmark::Counter(n * meanLiving, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace ok::bench
