#include "GameRunner.h"
#include "QuickControls.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "battle/Battle.h"
#include "battle/MainScene.h"
#include "economy/Resources.h"
#include "enemies/EnemiesController.h"
#include "engine/EngineClock.h"
#include "engine/MainLoop.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/TemplateLibrary.h"
#include "meta/WorldSetup.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "towers/TowersController.h"

#ifdef OK_HAVE_FRONTEND
#include "frontend/sdl/Frontend.h"
#endif

namespace ok::app {

int GameRunner::Run() {
    if (!StartUp()) return 1;
    const int code = cl_.headless ? RunHeadless() : RunWindow();
    if (cl_.stateJson) PrintState();
    ShutDown();
    return code;
}

bool GameRunner::StartUp() {
    if (cl_.dataDir) DataFolder::SetOverride(std::filesystem::path(*cl_.dataDir));
    const auto seed = cl_.seed.value_or(static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    Random::Shared().InitState(seed);
    TemplateLibrary::Get().EnsureLoaded();
    MainScene::Register();
    if (!cl_.headless) QuickControls::Install();
    if (!SceneManager::Get().LoadSceneImmediate(MainScene::Name)) {
        Log::Error("The battle scene could not be built.");
        return false;
    }
    return true;
}

// The scene goes before the templates its pools were made from, and both before the process's
// statics are torn down in no particular order.
void GameRunner::ShutDown() {
    SceneManager::Get().Reset();
    TemplateLibrary::Get().Clear();
}

int GameRunner::RunHeadless() {
    EngineClock clock = EngineClock::FixedStep(60);
    const long frames = cl_.frames.value_or(600);
    for (long i = 0; i < frames; ++i) MainLoop::Tick(clock.NextFrameTime());
    return 0;
}

int GameRunner::RunWindow() {
#ifdef OK_HAVE_FRONTEND
    SdlFrontend frontend;
    FrontendOptions options;
    if (!frontend.Open(options)) {
        Log::Error("The window could not be opened; try --headless.");
        return 1;
    }
    EngineClock clock = EngineClock::RealTime();
    long frame = 0;
    while (frontend.PumpEvents()) {
        MainLoop::Tick(clock.NextFrameTime());
        if (Scene* scene = SceneManager::Get().ActiveScene()) frontend.Render(*scene);
        ++frame;
        if (cl_.frames && frame >= *cl_.frames) break;
    }
    if (cl_.screenshot) frontend.SaveScreenshot(*cl_.screenshot);
    frontend.Close();
    return 0;
#else
    Log::Error("This build has no window; run with --headless.");
    return 1;
#endif
}

void GameRunner::PrintState() const {
    nlohmann::json state;
    state["world"] = WorldSetup::WorldIndex();
    if (const Battle* battle = MainScene::ActiveBattle()) {
        state["wave"] = battle->GetCurrentWave();
        state["game_duration"] = battle->GameDuration;
        state["towers"] = battle->GetTowersController() ? battle->GetTowersController()->GetNumTowersPlaced() : 0;
        state["enemies"] = battle->GetEnemiesController() ? battle->GetEnemiesController()->GetEnemiesCount() : 0;
    }
    state["soft"] = Resources::Get().Soft;
    state["hard"] = Resources::Get().Hard;
    std::puts(state.dump().c_str());
}

}  // namespace ok::app
