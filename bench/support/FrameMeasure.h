#pragma once
// The measured part of the frame-cost benchmarks: runs the benchmark's frames, checks that they
// were frames of a running battle with its towers and its crowd, then reports the living
// enemies, bullets in flight, heap allocations per frame and the cost per living enemy.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

#include "support/AllocationCounter.h"
#include "support/StressBattle.h"

namespace ok::bench {

// Runs at least minFrames frames, then on in rounds of ten simulated seconds until a round
// allocates nothing (pools at the crowd's size, buffers at theirs), at most maxFrames in all.
// A big crowd takes long to reach its steady mix of walkers and bodies; a small one is quick.
inline void WarmUp(int minFrames, int maxFrames, const std::function<void()>& frame) {
    constexpr int kRound = 600;
    int done = 0;
    for (; done < minFrames; ++done) frame();
    while (done < maxFrames) {
        const AllocationScope round;
        for (int i = 0; i < kRound; ++i) frame();
        done += kRound;
        if (round.Count() == 0) return;
    }
}

inline void MeasureFrames(benchmark::State& state, StressBattle& battle, int wantLiving,
                          const std::function<void()>& frame) {
    const float secondsBefore = battle.GameSeconds();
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
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    const double meanLiving = livingSum / n;
    if (const char* fault = battle.CheckRunning(secondsBefore, meanLiving, wantLiving)) state.SkipWithError(fault);
    state.counters["living_enemies"] = meanLiving;
    state.counters["bullets_in_flight"] = bulletSum / n;
    state.counters["allocs_per_frame"] = allocs / n;
    state.counters["ns_per_enemy"] =
        benchmark::Counter(n * meanLiving, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace ok::bench
