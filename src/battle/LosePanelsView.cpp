#include "battle/LosePanelsView.h"

#include <string>

#include "battle/Battle.h"
#include "economy/NumberFormatter.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "ui/Popup.h"

namespace ok {
namespace {

constexpr Color kInk{0.24f, 0.14f, 0.07f, 1.0f};

Button& MakeButton(GameObject& parent, const char* name, Vec2 position, Color color, Text*& label) {
    GameObject& node = parent.CreateChild(name);
    auto& rect = node.AddComponent<RectTransform>();
    rect.position = position;
    rect.size = {620, 130};
    auto& image = node.AddComponent<Image>();
    image.spriteId = "ui/Button";
    image.color = color;
    auto& text = node.AddComponent<Text>();
    text.size = 48;
    text.color = Color::White();
    label = &text;
    return node.AddComponent<Button>();
}

void Hide(GameObject* object) {
    if (object != nullptr) object->SetActive(false);
}

}  // namespace

void LosePanelsView::Attach(Battle& battle, Popup* loseGame, Popup* tryAgain) {
    battle_ = &battle;
    loseGame_ = loseGame;
    tryAgain_ = tryAgain;
    if (loseGame_ != nullptr) {
        GameObject& panel = loseGame_->GetGameObject();
        Hide(panel.Find("CloseButton"));  // the lost battle must be answered
        if (GameObject* title = panel.Find("Title")) loseTitle_ = title->GetComponent<Text>();
        if (GameObject* body = panel.Find("Body")) loseBody_ = body->GetComponent<Text>();
        checkpointButton_ = &MakeButton(panel, "CheckpointButton", {0, -200}, {0.95f, 0.62f, 0.2f, 1}, checkpointLabel_);
        retryButton_ = &MakeButton(panel, "RetryButton", {0, -360}, {0.36f, 0.72f, 0.33f, 1}, retryLabel_);
        checkpointButton_->OnClick.Add([this] { battle_->UIEvent_LoseCheckpoint(); });
        retryButton_->OnClick.Add([this] { battle_->UIEvent_LoseRetry(); });
    }
    if (tryAgain_ != nullptr) {
        GameObject& panel = tryAgain_->GetGameObject();
        if (GameObject* body = panel.Find("Body")) tryAgainBody_ = body->GetComponent<Text>();
        Text* adLabel = nullptr;
        retryHardButton_ = &MakeButton(panel, "RetryHardButton", {0, -200}, {0.55f, 0.4f, 0.85f, 1}, retryHardLabel_);
        retryAdButton_ = &MakeButton(panel, "RetryAdButton", {0, -360}, {0.2f, 0.6f, 0.9f, 1}, adLabel);
        adLabel->value = "Watch a video";
        retryHardButton_->OnClick.Add([this] { battle_->UIEvent_TryAgainHard(); });
        retryAdButton_->OnClick.Add([this] { battle_->UIEvent_TryAgainAd(); });
        if (GameObject* close = panel.Find("CloseButton")) {
            if (auto* button = close->GetComponent<Button>()) button->OnClick.Add([this] { battle_->UIEvent_TryAgainClose(); });
        }
    }
}

void LosePanelsView::Fill() {
    const LoseState& lose = battle_->GetLoseState();
    if (loseTitle_ != nullptr) loseTitle_->value = lose.loseTextTitle;
    if (loseBody_ != nullptr) {
        std::string body = "You beat " + std::to_string(lose.beatPlayersTarget) + "% of players";
        if (lose.newHighScore) body += "\nNew high score!";
        if (lose.prestigeAvailable) body += "\nPrestige now for " + NumberFormatter::Format(lose.prestigeCupcakes) + " cupcakes";
        loseBody_->value = body;
    }
    checkpointButton_->GetGameObject().SetActive(lose.showCheckpointButton);
    checkpointLabel_->value = "Back to " + lose.checkpointText;
    retryLabel_->value = lose.showFirstWaveRetry ? "Try again" : "Retry this wave";
}

void LosePanelsView::Update() {
    if (battle_ == nullptr) return;
    if (loseGame_ != nullptr) {
        const bool want = battle_->GetLoseState().visible;
        if (want && !loseGame_->IsOpen()) {
            Fill();
            loseGame_->Show();
        } else if (!want && loseGame_->IsOpen()) {
            loseGame_->Hide(false);
        }
    }
    if (tryAgain_ != nullptr) {
        const TryAgainState& retry = battle_->GetTryAgainState();
        if (retry.visible) {
            // The texts change with the cost only, not every frame.
            if (retry.cost != shownCost_) {
                shownCost_ = retry.cost;
                if (tryAgainBody_ != nullptr) tryAgainBody_->value = "Retry the wave with every tower supercharged";
                retryHardLabel_->value = "Retry for " + NumberFormatter::Format(retry.cost) + " rainbow cookies";
            }
            retryHardButton_->interactable = retry.hardButtonUsable;
            if (!tryAgain_->IsOpen()) tryAgain_->Show();
        } else if (tryAgain_->IsOpen()) {
            tryAgain_->Hide(false);
        }
    }
}

}  // namespace ok
