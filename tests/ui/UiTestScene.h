#pragma once
// The battle scene's interface alone, built from the shipped panel layouts over a fresh data
// folder, with the popup manager bound to it, the interface's sounds recorded, and frames run
// the way the game runs them (the manager's per-frame refresh hangs off the scene's update).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MainLoop.h"
#include "engine/PostEffects.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "persistence/PersistentDataManager.h"
#include "platform/Preferences.h"
#include "support/TempDataFolder.h"
#include "ui/CancelClickCatcher.h"
#include "ui/PanelsBuilder.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"
#include "ui/UiSound.h"
#include "ui/UiTutorial.h"
#include "ui/panels/NewBuyTower.h"
#include "ui/panels/UpgradeSellTower.h"

namespace ok::test {

class UiTestScene {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit UiTestScene(TowersController* towers = nullptr) {
        MainLoop::ResetAll();
        PersistentDataManager::Reset();
        Preferences::Reset();
        UIManager::Reset();
        UiTutorial::Reset();
        scene = &SceneManager::Get().CreateEmptyScene("UiTest");
        uiRoot = &scene->CreateObject("UI");
        panels = PanelsBuilder::Build(*uiRoot);
        UIManager::Get().Init(*panels.panelContainer, *panels.cancelCatcher, nullptr, towers, panels.chestOpening);
        UiSound::SetPlayer([this](std::string_view slot) { sounds.emplace_back(slot); });
        scene->OnUpdate.Add([](float) { UIManager::Get().UpdateGamePanels(); });
    }
    ~UiTestScene() {
        UiSound::SetPlayer(nullptr);
        UiTutorial::Reset();
        UIManager::Reset();
        SceneManager::Get().Reset();
        MainLoop::ResetAll();
        PersistentDataManager::Reset();
        Preferences::Reset();
    }
    UiTestScene(const UiTestScene&) = delete;
    UiTestScene& operator=(const UiTestScene&) = delete;

    static UIManager& ui() { return UIManager::Get(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) MainLoop::Tick(kFrame);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Shows a panel and lets its show animation end, so the next one may open.
    void Open(Popup* popup) {
        ASSERT_NE(popup, nullptr);
        popup->Show();
        Seconds(0.5f);
    }

    // A real tap at a canvas point, through the event system.
    void TapCanvas(Vec2 point) {
        Input::Get().InjectTapAtCanvas(point);
        Frames(1);
    }
    // A tap on an empty corner of the screen (outside every panel).
    void TapOutside() { TapCanvas({12.0f, 960.0f}); }

    // A tap on the named child of a panel, at its centre.
    void TapChild(GameObject& panel, std::string_view path) {
        GameObject* o = panel.Find(path);
        ASSERT_NE(o, nullptr) << path;
        TapCanvas(o->GetComponent<RectTransform>()->CanvasRect().Center());
    }

    int SoundCount(std::string_view slot) const {
        int n = 0;
        for (const auto& s : sounds) n += s == slot ? 1 : 0;
        return n;
    }

    TempDataFolder data;
    Scene* scene = nullptr;
    GameObject* uiRoot = nullptr;
    BattlePanels panels;
    std::vector<std::string> sounds;
};

}  // namespace ok::test
