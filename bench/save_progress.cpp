// The cost of saving the running battle: the whole save moment of a wave change (world data,
// fast forward, the battle with its towers, the cookies), each changed document written
// atomically and unchanged ones left alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <span>

#include "battle/Battle.h"
#include "battle/MainScene.h"
#include "app/GameSession.h"
#include "economy/Resources.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/TemplateLibrary.h"
#include "persistence/PersistentDataManager.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "towers/TowerKinds.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"

namespace {

struct TempFolder {
    TempFolder() {
        char pattern[] = "/tmp/ovenkeep-save-bench-XXXXXX";
        if (mkdtemp(pattern) != nullptr) path = pattern;
        ok::DataFolder::SetOverride(path);
    }
    ~TempFolder() {
        ok::DataFolder::SetOverride(std::nullopt);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Every spot of the kitchen holds a tower (14 of them).
void BM_SaveGameProgressState(benchmark::State& state) {
    TempFolder folder;
    ok::Log::SetQuiet(true);
    ok::GameSession::End();
    ok::MainScene::Register();
    ok::SceneManager::Get().LoadSceneImmediate(ok::MainScene::Name);
    ok::Battle* battle = ok::MainScene::ActiveBattle();
    if (battle == nullptr) {
        state.SkipWithError("no battle");
        return;
    }
    // A player far enough on for every spot to be open (the first tower built closes again
    // whatever lies beyond the highest wave).
    battle->SetWave(200);
    battle->GetTowerSpotManager()->UnlockAll();
    ok::Resources::Get().SetSoft(1'000'000);
    // A kind may stand only so many times: each spot takes the next kind that still has room.
    int towers = 0;
    const std::span<const ok::TowerType> kinds = ok::BuildableTowerTypes();
    std::size_t next = 0;
    const auto& spots = battle->GetTowerSpotManager()->GetTowerSpots();
    for (ok::TowerSpot* spot : spots) {
        for (std::size_t tried = 0; tried < kinds.size(); ++tried) {
            if (battle->BuyTower(*spot, kinds[next++ % kinds.size()]) == ok::Battle::BuyResult::Built) {
                ++towers;
                break;
            }
        }
    }
    if (towers != static_cast<int>(spots.size()) || spots.size() != 14) {
        state.SkipWithError("not every spot of the kitchen holds a tower");
        return;
    }
    // Each save follows a wave change at the frontier, as when a player pushes on: the wave, the
    // highest wave, the play time and the cookies differ from the previous save; fast forward not.
    int wave = 0;
    for (auto _ : state) {
        state.PauseTiming();
        battle->SetWave(++wave % 500);
        battle->GameDuration += 30.0f;
        ok::Resources::Get().SetSoft(1'000'000 + static_cast<uint64_t>(wave));
        state.ResumeTiming();
        battle->SaveGameProgressState();
    }
    state.counters["towers"] = towers;
    ok::SceneManager::Get().Reset();
    ok::TemplateLibrary::Get().Clear();
}

// The battle record alone with 20 towers.
void BM_SaveGameProgressRecord20(benchmark::State& state) {
    TempFolder folder;
    ok::PersistentDataManager::Reset();
    ok::GameProgressDataV3 record;
    record.wave = 120;
    record.highestWave = 140;
    record.gameDuration = 12345.5f;
    for (int i = 0; i < 20; ++i) {
        record.towers.push_back({ok::TowerType::CookieJar, 40 + i, i, 1000 * i, ok::TowerTargetMode::First,
                                 123456789ull * static_cast<unsigned>(i), 12.5f});
    }
    // A new wave each time, so that every save really writes.
    for (auto _ : state) {
        ++record.wave;
        ok::PersistentDataManager::Get().SaveGameProgress(0, record);
    }
    ok::PersistentDataManager::Reset();
}

BENCHMARK(BM_SaveGameProgressState)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveGameProgressRecord20)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
