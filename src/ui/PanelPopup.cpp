/*
 * Looks up how a panel behaves by its name and wires its close button. Derived panels such as
 * EventPanel and InfoPopup call this Awake first and then wire their own controls.
 */
#include "ui/PanelPopup.h"

#include <array>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "ui/UIManager.h"

namespace ok {

PopupPolicy PopupPolicy::For(std::string_view panelName) {
    struct Entry {
        std::string_view name;
        PopupPolicy policy;
    };
    // Panels that differ from the defaults: not dismissable by a tap outside, closed last,
    // not pausing the battle, not blurring it.
    static constexpr std::array<Entry, 10> kPolicies{{
        {"UpgradeSellTower", {false, false, false, false}},
        {"FastForwardPopup", {false, false, false, false}},
        {"DebugPanel", {false, false, true, false}},
        {"LoseGame", {false, false, true, true}},
        {"RewardPopup", {false, false, true, true}},
        {"IdleBonusPanel", {false, false, true, true}},
        {"LoginStreakPanel", {false, false, true, true}},
        {"PrestigeCompletePanel", {false, false, true, true}},
        {"ChestOpening", {false, false, true, true}},
        {"DronePanel", {true, true, true, true}},
    }};
    // The match is exact, so a renamed panel silently loses its entry and gets the defaults.
    // DronePanel, for one, differs from them only in being dismissed last.
    for (const Entry& e : kPolicies) {
        if (e.name == panelName) return e.policy;
    }
    return {};
}

void PanelPopup::UiEvent_CloseButtonPressed() { UIManager::Get().RequestClose(*this); }

void PanelPopup::Awake() {
    // The base runs on every call; only the wiring below is guarded, so that one press doesn't
    // request the close twice.
    Popup::Awake();
    if (wired_) return;
    wired_ = true;
    if (GameObject* close = GetGameObject().Find("CloseButton")) {
        if (auto* button = close->GetComponent<Button>()) button->OnClick.Add([this] { UiEvent_CloseButtonPressed(); });
    }
}

}  // namespace ok
