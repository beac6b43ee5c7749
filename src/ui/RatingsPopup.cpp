/*
 * Asks the player to rate the game and stores the answer in Preferences. Build fills the panel's
 * text and button, Awake wires the button and the hide event once, and a hide by either route ends
 * in OnHidden. The wave to mark is looked up when the popup hides, from the highest-wave
 * statistic, not when it opens.
 */
#include "ui/RatingsPopup.h"

#include <string_view>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "meta/StatsManager.h"
#include "platform/Preferences.h"
#include "ui/PanelWidgets.h"
#include "ui/UIManager.h"
#include "ui/UiSound.h"
#include "ui/UpdateAppPanel.h"

namespace ok {

std::string_view RatingsPopup::DismissedKey(int highestWave) {
    switch (highestWave) {
        case 13: return "Dismissed Rating 13";
        case 31: return "Dismissed Rating 31";
        case 51: return "Dismissed Rating 51";
        default: return {};
    }
}

void RatingsPopup::Build(GameObject& panel) {
    if (GameObject* body = panel.Find("Body")) {
        if (auto* text = body->GetComponent<Text>()) {
            text->value = "You have held the recipe for a long time!\n\nIf you like defending it, please take a moment to rate the game.";
        }
    }
    PlainButton(panel, "RateButton", "Rate", {0, -400}, {420, 130}, Color(0.95f, 0.61f, 0.07f, 1.0f), 52);
}

RatingsPopup::RatingsPopup() : PanelPopup(PopupPolicy::For(PanelName)) {}

void RatingsPopup::Awake() {
    PanelPopup::Awake();
    // A second Awake must not add the handlers again, or one press would run them twice.
    if (wiredRating_) return;
    wiredRating_ = true;
    if (GameObject* rate = GetGameObject().Find("RateButton")) {
        if (auto* button = rate->GetComponent<Button>()) button->OnClick.Add([this] { UIEvent_RateButton(); });
    }
    OnHide.Add([this] { OnHidden(); });
}

void RatingsPopup::Show() {
    // Taken before the base call, so the sound marks a real opening; a refused or repeated show
    // stays silent.
    const bool wasVisible = IsVisible();
    PanelPopup::Show();
    if (!wasVisible && IsVisible()) UiSound::Play("RewardPopup");
}

void RatingsPopup::UIEvent_RateButton() {
    Preferences& preferences = Preferences::Get();
    preferences.SetInt(RateGameKey, 1);
    // Stored before the store page opens, so the answer is kept even if the app does not come
    // back.
    preferences.Save();
    OpenStorePage();
    UiSound::Play("ButtonToggle");
    UIManager::Get().RequestClose(*this);
}

void RatingsPopup::OnHidden() {
    const std::string_view key = DismissedKey(StatsManager::Get().GetStat(StatType::HighestWave));
    if (key.empty()) return;
    Preferences& preferences = Preferences::Get();
    preferences.SetInt(key, 1);
    preferences.Save();
}

}  // namespace ok
