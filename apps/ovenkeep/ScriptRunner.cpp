#include "ScriptRunner.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "GameStateJson.h"
#include "battle/Battle.h"
#include "battle/MainScene.h"
#include "battle/ProcessState.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MainLoop.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/ManualLocalTimeProvider.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"

namespace ok::app {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

// "towers.0.level" -> "/towers/0/level"
nlohmann::json::json_pointer PointerOf(const std::string& path) {
    std::string pointer;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t dot = path.find('.', start);
        pointer += "/" + path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return nlohmann::json::json_pointer(pointer);
}
}  // namespace

ScriptRunner::ScriptRunner()
    : log_(std::make_unique<LogCapture>(false)), clock_(std::make_shared<ManualLocalTimeProvider>()) {
    LocalClock::Set(clock_);
}

ScriptRunner::~ScriptRunner() { LocalClock::Set(nullptr); }

int ScriptRunner::Fail(const ScriptCommand& c, const std::string& why, int code) {
    std::fprintf(stderr, "ovenkeep: script line %d: %s\n", c.line, why.c_str());
    return code;
}

void ScriptRunner::RunFrames(long frames) {
    for (long i = 0; i < frames; ++i) {
        clock_->Advance(kFrame);
        // In the background the app draws no frames; only the device clock moves on.
        if (inBackground_) continue;
        MainLoop::Tick(kFrame);
        if (frameHook_) frameHook_();
    }
}

bool ScriptRunner::Restart() {
    ResetProcessState();
    MainScene::Register();
    inBackground_ = false;
    return SceneManager::Get().LoadSceneImmediate(MainScene::Name);
}

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& c : commands) {
        if (const int code = Execute(c); code != 0) return code;
    }
    return 0;
}

std::string ScriptRunner::StateLine() {
    const auto lines = log_->Lines();
    std::vector<LogLine> fresh(lines.begin() + static_cast<std::ptrdiff_t>(std::min(logReported_, lines.size())), lines.end());
    logReported_ = lines.size();
    return GameStateJson(fresh).dump();
}

int ScriptRunner::Execute(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    Battle* battle = MainScene::ActiveBattle();
    switch (c.kind) {
        case Kind::Frames: RunFrames(c.count); return 0;
        case Kind::Seconds: RunFrames(static_cast<long>(c.amount * 60.0 + 0.5)); return 0;
        case Kind::TapSpot: {
            TowerSpot* spot = battle ? battle->GetTowerSpotManager()->GetTowerSpotById(static_cast<int>(c.count)) : nullptr;
            if (spot == nullptr) return Fail(c, "there is no tower spot " + std::to_string(c.count), 2);
            const Vec3 p = spot->GetTransform().Position();
            Input::Get().InjectTapAtWorld({p.x, p.y});
            RunFrames(1);
            return 0;
        }
        case Kind::TapWorld:
            Input::Get().InjectTapAtWorld({static_cast<float>(c.amount), static_cast<float>(c.amount2)});
            RunFrames(1);
            return 0;
        case Kind::Press: {
            Scene* scene = SceneManager::Get().ActiveScene();
            Button* button = scene ? scene->FindButton(c.name) : nullptr;
            if (button == nullptr) return Fail(c, "there is no button named \"" + c.name + "\"", 2);
            if (!button->Press()) Log::Warning("Button \"" + c.name + "\" cannot be pressed now.");
            RunFrames(1);
            return 0;
        }
        case Kind::Hold: {
            Scene* scene = SceneManager::Get().ActiveScene();
            Button* button = scene ? scene->FindButton(c.name) : nullptr;
            if (button == nullptr) return Fail(c, "there is no button named \"" + c.name + "\"", 2);
            Vec2 at{};
            if (auto* rect = button->GetGameObject().GetComponent<RectTransform>()) {
                at = Camera::Main().CanvasToScreen(rect->CanvasRect().Center());
            }
            Input::Get().InjectPointerDown(at);
            RunFrames(static_cast<long>(c.amount * 60.0 + 0.5));
            Input::Get().InjectPointerUp(at);
            RunFrames(1);
            return 0;
        }
        case Kind::Clock: clock_->Advance(c.amount); return 0;
        case Kind::Leave: inBackground_ = true; return 0;
        case Kind::Return: inBackground_ = false; return 0;
        case Kind::Restart:
            if (!Restart()) return Fail(c, "the battle scene could not be built again", 2);
            return 0;
        case Kind::State: std::puts(StateLine().c_str()); return 0;
        case Kind::Expect: {
            const auto expected = nlohmann::json::parse(c.value, nullptr, false);
            if (expected.is_discarded()) return Fail(c, "the expected value is not JSON: " + c.value, 2);
            const auto state = GameStateJson({});
            const auto pointer = PointerOf(c.name);
            if (!state.contains(pointer)) return Fail(c, "the state has no \"" + c.name + "\"", 1);
            if (state.at(pointer) != expected) {
                return Fail(c, c.name + " is " + state.at(pointer).dump() + ", expected " + expected.dump(), 1);
            }
            return 0;
        }
    }
    return 0;
}

}  // namespace ok::app
