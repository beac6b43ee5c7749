// Drawing the thirty cards of a large chest from the shipped kitchen catalogue, as a claim does
// before it saves them (the fixed puzzle order spent, so the draw never touches the
// preferences). Goal: far below a frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <array>

#include "cards/CardProps.h"
#include "cards/CardsManager.h"
#include "config/GameConfigManager.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace {

void BM_LargeChestDraw(benchmark::State& state) {
    ok::Log::SetQuiet(true);
    ok::GameConfigManager::LoadDefault();
    ok::Preferences::Get().SetInt(ok::CardProps::RiggedCardsCollectedKey, ok::CardProps::RiggedPuzzleCardsCount);
    ok::CardsManager& cards = ok::CardsManager::Get();
    ok::Random random(7);
    const std::array<ok::WorldType, 1> worlds{ok::WorldType::World1};
    const int count = ok::CardProps::GetCardsCount(ok::ChestType::Large);
    for (auto _ : state) {
        std::vector<ok::CardType> drawn = cards.GetRandomCards(count, worlds, random);
        benchmark::DoNotOptimize(drawn.data());
    }
    // The catalogue drawn from: 36 tower, 36 world and 14 currency cards, and the kitchen's enemies.
    state.counters["catalogue"] = static_cast<double>(cards.WorldCards(ok::WorldType::World1).size());
}
BENCHMARK(BM_LargeChestDraw)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
