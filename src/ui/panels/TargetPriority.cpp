/*
 * Shows a tower's target mode beside it and lets two arrows step through the modes. UpdateSelector
 * places the widget and writes the label for the tower it is given. An arrow press goes through
 * Turn to toggleCallback, or without one to the selected tower, and the label follows at the next
 * UpdateSelector.
 */
#include "ui/panels/TargetPriority.h"

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "towers/Tower.h"
#include "ui/UIManager.h"
#include "ui/UiSound.h"

namespace ok {

// Finds the component in the active scene and keeps it until the scene serial changes or the
// component is gone; the search then runs again, and repeats on each call while nothing is found.
// Awake is called here so that the children are wired before the first use.
TargetPriority* TargetPriority::Get() {
    static Ref<TargetPriority> cached;
    static uint64_t sceneSerial = 0;
    const uint64_t serial = SceneManager::Get().ActiveSerial();
    if (TargetPriority* alive = cached.Get(); alive != nullptr && serial == sceneSerial) return alive;
    cached.Reset();
    sceneSerial = serial;
    if (Scene* scene = SceneManager::Get().ActiveScene()) {
        if (TargetPriority* found = scene->FindComponent<TargetPriority>(true)) {
            found->Awake();
            cached = Ref<TargetPriority>(found);
        }
    }
    return cached.Get();
}

std::string_view TargetPriority::ModeName(TowerTargetMode mode) {
    switch (mode) {
        case TowerTargetMode::Weak: return "Weak";
        case TowerTargetMode::First: return "First";
        case TowerTargetMode::Last: return "Last";
        case TowerTargetMode::Strong: return "Strong";
        case TowerTargetMode::All: return "All";
    }
    return "First";
}

// Steps by one, with a direction of 0 counting as forward. A step that reaches All goes to Weak
// and one below 0 goes to Strong, so stepping never enters All, and a tower set to All keeps it.
void TargetPriority::ToggleTargetMode(Tower& tower, int direction) {
    if (tower.TargetMode == TowerTargetMode::All) return;
    int mode = static_cast<int>(tower.TargetMode) + (direction < 0 ? -1 : 1);
    if (mode >= static_cast<int>(TowerTargetMode::All)) mode = static_cast<int>(TowerTargetMode::Weak);
    if (mode < 0) mode = static_cast<int>(TowerTargetMode::Strong);
    tower.TargetMode = static_cast<TowerTargetMode>(mode);
}

void TargetPriority::Awake() {
    // Get and UpdateSelector call this too, so the guard keeps one press from being handled twice.
    if (wired_) return;
    wired_ = true;
    GameObject& o = GetGameObject();
    leftButton = o.Find("LeftButton");
    rightButton = o.Find("RightButton");
    if (GameObject* text = o.Find("TargetModeText")) towerTargetModeText = text->GetComponent<Text>();
    if (leftButton != nullptr) {
        if (auto* b = leftButton->GetComponent<Button>()) b->OnClick.Add([this] { UIEvent_LeftButton(); });
    }
    if (rightButton != nullptr) {
        if (auto* b = rightButton->GetComponent<Button>()) b->OnClick.Add([this] { UIEvent_RightButton(); });
    }
}

void TargetPriority::UpdateSelector(Tower& tower, bool panelAtTop) {
    Awake();
    shown_ = &tower;
    const bool arrows = tower.TargetMode != TowerTargetMode::All;
    if (leftButton != nullptr) leftButton->SetActive(arrows);
    if (rightButton != nullptr) rightButton->SetActive(arrows);
    if (towerTargetModeText != nullptr) {
        const std::string_view name = ModeName(tower.TargetMode);
        if (towerTargetModeText->value != name) towerTargetModeText->value.assign(name);
    }
    if (auto* rt = GetGameObject().GetComponent<RectTransform>()) {
        const Vec2 at = tower.Position() + Vec2{0.0f, panelAtTop ? kOffsetAbove : kOffsetBelow};
        // With both anchors at the bottom left, the canvas point can be assigned as the position
        // directly.
        rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
        rt->position = Camera::Main().WorldToCanvas(at);
    }
}

void TargetPriority::UIEvent_LeftButton() { Turn(-1); }

void TargetPriority::UIEvent_RightButton() { Turn(+1); }

void TargetPriority::Turn(int direction) {
    if (toggleCallback) {
        toggleCallback(direction);
    } else if (Tower* tower = UIManager::Get().GetSelectedTower()) {
        ToggleTargetMode(*tower, direction);
    }
    UiSound::Play("ButtonToggle");
}

}  // namespace ok
