// What a drone adds to a battle frame: the crowded battle of the frame-cost benchmark (The
// Kitchen at wave index 120, 20 plain towers, 300 living enemies) stepped without a drone and
// with one flying all the time (a new one comes in whenever the last has flown off), in the
// same run. The steady clock stands still, so no drone comes by itself in the first case.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "battle/Battle.h"
#include "battle/drone/DroneEvent.h"
#include "platform/ManualSteadyClock.h"
#include "platform/SteadyClock.h"
#include "support/FrameMeasure.h"
#include "support/StressBattle.h"

namespace ok::bench {
namespace {

constexpr int kWaveIndex = 120;
constexpr int kLiving = 300;
constexpr std::array<TowerType, 3> kPlainKinds{TowerType::CookieJar, TowerType::IcingGun, TowerType::Gatling};

void BM_DroneStep(benchmark::State& state) {
    const bool withDrone = state.range(0) != 0;
    SteadyClock::Set(std::make_shared<ManualSteadyClock>());
    {
        StressBattle battle(WorldType::World1, kWaveIndex, 7);
        if (!battle.Ready() || battle.battle().GetDroneEvent() == nullptr) {
            state.SkipWithError("the battle or its drone could not be built");
            SteadyClock::Set(nullptr);
            return;
        }
        battle.PlaceTowers(kPlainKinds, 20);
        battle.PrefillPools(kKitchenCrowd, kLiving / 2 + 16);
        DroneEvent& drone = *battle.battle().GetDroneEvent();
        const auto frame = [&] {
            if (withDrone && !drone.Active()) drone.Show();
            battle.Frame(kLiving, kKitchenCrowd, 40, 4.0f);
        };
        WarmUp(7200, 14400, frame);
        MeasureFrames(state, battle, kLiving, frame);
        state.counters["drone_active"] = drone.Active() ? 1.0 : 0.0;
    }
    SteadyClock::Set(nullptr);
}

BENCHMARK(BM_DroneStep)->ArgName("drone")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)->ReportAggregatesOnly(true)->MinTime(1.0);

}  // namespace
}  // namespace ok::bench

BENCHMARK_MAIN();
