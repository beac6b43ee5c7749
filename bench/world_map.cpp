// Opening the world map over a battle at wave 30 (a key to spend, a prestige on offer): the
// popup shows, writes the keys into the resource bar and fills the current world's page, and
// on the next frame scrolls to it and fills it again. And one page turn to another world, whose
// saved cookies are read for the bar.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameSession.h"
#include "battle/Battle.h"
#include "battle/MainScene.h"
#include "battle/WorldSelect.h"
#include "engine/GameObject.h"
#include "engine/MainLoop.h"
#include "engine/SceneManager.h"
#include "engine/TemplateLibrary.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"

namespace {

struct MapBattle {
    MapBattle() {
        char pattern[] = "/tmp/ovenkeep-map-bench-XXXXXX";
        if (mkdtemp(pattern) != nullptr) folder = pattern;
        ok::DataFolder::SetOverride(folder);
        ok::Log::SetQuiet(true);
        ok::GameSession::End();
        ok::MainScene::Register();
        ok::SceneManager::Get().LoadSceneImmediate(ok::MainScene::Name);
        battle = ok::MainScene::ActiveBattle();
        if (battle == nullptr) return;
        battle->SetWave(29);
        // The scene's first frames: the checkpoint banner and the key's reward popup, put away.
        for (int i = 0; i < 240; ++i) ok::MainLoop::Tick(1.0f / 60.0f);
        ok::UIManager::Get().HideAllPanels();
        for (int i = 0; i < 60; ++i) ok::MainLoop::Tick(1.0f / 60.0f);
        popup = ok::UIManager::Get().GetWorldSelectPanel();
        map = battle->GetWorldSelect();
    }
    ~MapBattle() {
        ok::SceneManager::Get().Reset();
        ok::TemplateLibrary::Get().Clear();
        ok::DataFolder::SetOverride(std::nullopt);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    [[nodiscard]] bool Ready() const { return battle != nullptr && popup != nullptr && map != nullptr; }
    // Closed again, and a frame run so its slide and timers end: the next show is a first opening.
    void Close() const {
        popup->HideWithoutTriggeringAnimation();
        popup->DisableSelf();
        ok::MainLoop::Tick(0.5f);
    }

    std::filesystem::path folder;
    ok::Battle* battle = nullptr;
    ok::Popup* popup = nullptr;
    ok::WorldSelect* map = nullptr;
};

void BM_OpenWorldMap(benchmark::State& state) {
    MapBattle b;
    if (!b.Ready()) {
        state.SkipWithError("no battle with a world map");
        return;
    }
    for (auto _ : state) {
        b.popup->Show();
        b.map->FrameUpdate();
        state.PauseTiming();
        if (!b.map->IsOpen()) {
            state.SkipWithError("the map did not open");
            break;
        }
        b.Close();
        state.ResumeTiming();
    }
}

void BM_TurnWorldMapPage(benchmark::State& state) {
    MapBattle b;
    if (!b.Ready()) {
        state.SkipWithError("no battle with a world map");
        return;
    }
    b.popup->Show();
    b.map->FrameUpdate();
    int page = 0;
    for (auto _ : state) {
        page = page == 0 ? 1 : 0;
        b.map->UIEvent_WorldSelectedChanged(page);
    }
    b.Close();
}

BENCHMARK(BM_OpenWorldMap)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TurnWorldMapPage)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
