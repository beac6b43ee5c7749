/*
 * Draws the battle's lose and retry states on two popups and turns taps on their buttons into
 * battle actions. Attach must come first: it adds the texts and buttons and keeps pointers to
 * them. Update then compares each state's visible flag with its popup every frame and opens or
 * closes the popup to match. The lose popup is filled once per opening, just before it shows, and
 * its percentage is stepped while it stays open. The buttons change no panel themselves; the
 * panels follow once the battle's states change.
 */
#include "battle/LosePanelsView.h"

#include "battle/actions/Actions.h"
#include "ui/actions/PanelByName.h"

#include <string>

#include "battle/Battle.h"
#include "battle/EnemyTemplateName.h"
#include "core/NumberFormatter.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"

namespace ok {
namespace {

constexpr Color kInk{0.24f, 0.14f, 0.07f, 1.0f};

// The caption sits on the button's own node, and its pointer comes back through label so that the
// caller can set or rewrite the words later. The caption starts without any text.
Button& MakeButton(GameObject& parent, const char* name, Vec2 position, Color color, Text*& label) {
    GameObject& node = parent.CreateChild(name);
    auto& rect = node.AddComponent<RectTransform>();
    rect.position = position;
    rect.size = {620, 116};
    auto& image = node.AddComponent<Image>();
    image.spriteId = "ui/Button";
    image.color = color;
    auto& text = node.AddComponent<Text>();
    text.size = 48;
    text.color = Color::White();
    label = &text;
    return node.AddComponent<Button>();
}

// Takes null, so the result of a Find can be passed straight in.
void Hide(GameObject* object) {
    if (object != nullptr) object->SetActive(false);
}

// The box is one and a half times the text size high: a size of 110 gives 165 units.
Text& MakeText(GameObject& parent, const char* name, Vec2 position, float size, Color color) {
    GameObject& node = parent.CreateChild(name);
    auto& rect = node.AddComponent<RectTransform>();
    rect.position = position;
    rect.size = {820, size * 1.5f};
    auto& text = node.AddComponent<Text>();
    text.size = size;
    text.color = color;
    return text;
}

// Where the panel's parts sit, in canvas units from its centre.
constexpr float kPanelLift = 80.0f;  // the whole panel moves up when the prestige offer shows
constexpr float kEnemyPictureSize = 240.0f;
constexpr Vec3 kNormalScale{1.0f, 1.0f, 1.0f};
constexpr Vec3 kBossScale{1.1f, 1.1f, 1.1f};
constexpr float kPunchStrength = 0.125f;
constexpr float kPunchSeconds = 0.25f;

}  // namespace

// Either popup may be null; its half is then skipped and the other still works. Call it once,
// since every call adds the nodes and handlers again.
void LosePanelsView::Attach(Battle& battle, Popup* loseGame, Popup* tryAgain) {
    battle_ = &battle;
    loseGame_ = loseGame;
    tryAgain_ = tryAgain;
    if (loseGame_ != nullptr) {
        GameObject& panel = loseGame_->GetGameObject();
        Hide(panel.Find("CloseButton"));  // the lost battle must be answered
        panelRoot_ = &panel;
        // Stays null when the frame has no title, which is why Fill tests it.
        if (GameObject* title = panel.Find("Title")) loseTitle_ = title->GetComponent<Text>();
        if (GameObject* body = panel.Find("Body")) {
            if (auto* text = body->GetComponent<Text>()) text->value.clear();
        }
        // The kind that broke through, standing on a little plate.
        GameObject& enemyRoot = panel.CreateChild("EnemyRoot");
        enemyRoot.AddComponent<RectTransform>().position = {0, 250};
        auto& plate = enemyRoot.CreateChild("Plate");
        auto& plateRect = plate.AddComponent<RectTransform>();
        // With a picture of 240 the plate's centre lies 100.8 units below the picture's centre,
        // and the plate measures 264 by 67.2.
        plateRect.position = {0, -kEnemyPictureSize * 0.42f};
        plateRect.size = {kEnemyPictureSize * 1.1f, kEnemyPictureSize * 0.28f};
        auto& plateImage = plate.AddComponent<Image>();
        plateImage.spriteId = "fx/Shadow";
        plateImage.color = {0.35f, 0.2f, 0.1f, 0.35f};
        GameObject& enemy = enemyRoot.CreateChild("EnemyImage");
        enemy.AddComponent<RectTransform>().size = {kEnemyPictureSize, kEnemyPictureSize};
        enemyImage_ = &enemy.AddComponent<Image>();
        beatPlayersPercentage_ = &MakeText(panel, "BeatPlayersPercentage", {0, 45}, 110, {0.85f, 0.35f, 0.12f, 1});
        beatPlayersOtherText_ = &MakeText(panel, "BeatPlayersOtherText", {0, -35}, 40, kInk);
        beatPlayersOtherText_->value = "of players did not get this far";
        newHighScore_ = &MakeText(panel, "NewHighScore", {0, -95}, 44, {0.93f, 0.62f, 0.05f, 1});
        newHighScore_->value = "New high score!";
        // The buttons stand 130 units apart and are 116 high, which leaves 14 between them: -185,
        // -315, then the prestige one at -445.
        checkpointButton_ = &MakeButton(panel, "CheckpointButton", {0, -185}, {0.95f, 0.62f, 0.2f, 1}, checkpointLabel_);
        retryButton_ = &MakeButton(panel, "RetryButton", {0, -315}, {0.36f, 0.72f, 0.33f, 1}, retryLabel_);
        // Taps while a panel still opens are ignored: the panel could not close behind the choice.
        checkpointButton_->OnClick.Add([this] { battle_->GetActions().Do(ActionKind::FallBackToCheckpoint); });
        retryButton_->OnClick.Add([this] { battle_->GetActions().Do(ActionKind::RetryWave); });
        // Past the first stretch of a world the player may also start it over for cupcakes; its
        // button keeps clear of the panel's lower edge.
        prestigeAvailableSubPanel_ = &panel.CreateChild("PrestigeAvailableSubPanel");
        prestigeAvailableSubPanel_->AddComponent<RectTransform>().position = {0, -445};
        Text* prestigeLabel = nullptr;
        Button& prestige = MakeButton(*prestigeAvailableSubPanel_, "PrestigeButton", {0, 0}, {0.62f, 0.36f, 0.78f, 1}, prestigeLabel);
        prestigeButtonCupcakeCountLabel_ = prestigeLabel;
        prestige.OnClick.Add([this] {
            // When no panel has that name, the action is sent with -1 as its value.
            battle_->GetActions().Do(ActionKind::OpenPanel, {.value = PanelIndexNamed("WorldSelect").value_or(-1)});
        });
        // Hidden until Fill reads whether the battle offers prestige.
        prestigeAvailableSubPanel_->SetActive(false);
    }
    if (tryAgain_ != nullptr) {
        GameObject& panel = tryAgain_->GetGameObject();
        if (GameObject* body = panel.Find("Body")) tryAgainBody_ = body->GetComponent<Text>();
        Text* adLabel = nullptr;
        retryHardButton_ = &MakeButton(panel, "RetryHardButton", {0, -200}, {0.55f, 0.4f, 0.85f, 1}, retryHardLabel_);
        retryAdButton_ = &MakeButton(panel, "RetryAdButton", {0, -360}, {0.2f, 0.6f, 0.9f, 1}, adLabel);
        adLabel->value = "Watch a video";
        retryHardButton_->OnClick.Add([this] { battle_->GetActions().Do(ActionKind::RetryPaid); });
        retryAdButton_->OnClick.Add([this] { battle_->GetActions().Do(ActionKind::RetryAdvert); });
        // However the panel goes away (its close button, a tap outside, the back key), the player
        // returns to the lose panel's choices instead of being left with neither.
        tryAgain_->OnHide.Add([this] {
            // The visible flag tells the two ways of closing apart. If the player closed the
            // panel, the state is still visible and the battle must be told; if Update hid it
            // because the state had ended, nothing more is sent.
            if (battle_->GetTryAgainState().visible) battle_->UIEvent_TryAgainClose();
        });
    }
}

// Copies the lose state into the widgets for one opening. It relies on the nodes Attach made, so
// it may run only when the lose popup exists.
void LosePanelsView::Fill() {
    const LoseState& lose = battle_->GetLoseState();
    if (loseTitle_ != nullptr) loseTitle_->value = lose.loseTextTitle;
    if (enemyImage_ != nullptr) {
        enemyImage_->spriteId = "enemy/" + std::string(EnemyTemplateName(lose.breachingKind));
        // Set for both cases, so a boss's larger scale does not stay on the next ordinary enemy. A
        // boss picture of 240 units shows at 264.
        enemyImage_->GetGameObject().GetTransform().SetLocalScale(lose.bossPicture ? kBossScale : kNormalScale);
    }
    counter_.Start(lose.beatPlayersTarget);
    // Drops a punch left from the last opening. punchShown_ is kept, so if one was cut short,
    // CountUp still writes the scale once more.
    punch_ = {};
    beatPlayersPercentage_->value = std::to_string(counter_.currentNumber) + "%";
    newHighScore_->GetGameObject().SetActive(lose.newHighScore);
    prestigeAvailableSubPanel_->SetActive(lose.prestigeAvailable);
    prestigeButtonCupcakeCountLabel_->value = "Prestige for " + NumberFormatter::Format(lose.prestigeCupcakes) + " cupcakes";
    if (auto* rect = panelRoot_->GetComponent<RectTransform>()) {
        // The resting height is read only once, before any lift. Reading it at each opening would
        // add the lift again: from 0 to 80, then to 160.
        if (!baseYKnown_) {
            baseY_ = rect->position.y;
            baseYKnown_ = true;
        }
        rect->position.y = baseY_ + (lose.prestigeAvailable ? kPanelLift : 0.0f);
    }
    checkpointButton_->GetGameObject().SetActive(lose.showCheckpointButton);
    checkpointLabel_->value = "Back to " + lose.checkpointText;
    retryLabel_->value = lose.showFirstWaveRetry ? "Try again" : "Retry this wave";
}

// Steps the percentage towards its target and punches both texts whenever the counter's Update
// returns true.
void LosePanelsView::CountUp(float frameTime) {
    if (beatPlayersPercentage_ == nullptr) return;
    if (!counter_.Done()) {
        if (counter_.Update(frameTime)) punch_.Play(kPunchStrength, kPunchSeconds);
        beatPlayersPercentage_->value = std::to_string(counter_.currentNumber) + "%";
    }
    // punchShown_ remembers that the last scale written belonged to a running punch, so one more
    // write follows after it stops and the texts are not left enlarged.
    if (punch_.Active() || punchShown_) {
        punch_.Update(frameTime);
        const float s = punch_.Scale();
        beatPlayersPercentage_->GetGameObject().GetTransform().SetLocalScale({s, s, 1.0f});
        beatPlayersOtherText_->GetGameObject().GetTransform().SetLocalScale({s, s, 1.0f});
        punchShown_ = punch_.Active();
    }
}

// Does nothing before Attach. Show and Hide are called only when the popup disagrees with the
// state, not on every frame.
void LosePanelsView::Update() {
    if (battle_ == nullptr) return;
    if (loseGame_ != nullptr) {
        const bool want = battle_->GetLoseState().visible;
        if (want && !loseGame_->IsOpen()) {
            // Filled before it shows, so the panel never opens with the previous loss's texts.
            Fill();
            loseGame_->Show();
        } else if (!want && loseGame_->IsOpen()) {
            loseGame_->Hide(false);
        }
        // Unscaled time keeps the count running at its own pace whatever the game's time scale is.
        if (loseGame_->IsOpen()) CountUp(Time::UnscaledDeltaTime());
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
            // Set outside the cost check, because the button can become usable or unusable while
            // the cost stays the same.
            retryHardButton_->interactable = retry.hardButtonUsable;
            if (!tryAgain_->IsOpen()) tryAgain_->Show();
        } else if (tryAgain_->IsOpen()) {
            tryAgain_->Hide(false);
        }
    }
}

}  // namespace ok
