/*
 * Turns a bot's decisions into button presses and taps, letting frames run after them so that the
 * game can react. A press by name goes through HeldButton, which remembers the buttons found
 * earlier and searches again only when none of those can be pressed. The larger actions chain
 * these steps: tap a spot, wait for the panel, press its buttons. They then read the result from
 * the tower, the unlocks or the lose screen, because an accepted press alone does not prove that
 * the action took place.
 */
#include "SimHands.h"

#include "Hands.h"

#include <algorithm>
#include <optional>
#include <string>

#include "battle/Battle.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "towers/Tower.h"
#include "towers/TowerSpot.h"
#include "towers/TowerTypeName.h"
#include "towers/TowerUnlocksManager.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"

namespace ok::app {
namespace {
// A popup takes a few frames to open; a player waits for it, but not forever.
constexpr int kPatienceFrames = 45;
// The most frames, 240, that TakeRewards spends on one popup before it gives up.
constexpr int kRewardLockFrames = 4 * 60;
}  // namespace

void SimHands::Frames(int n) {
    for (int i = 0; i < n; ++i) tick_();
}

// Gives up after the patience runs out, so a caller cannot take it that the animation has ended.
void SimHands::WaitForPanels() {
    for (int wait = 0; wait < kPatienceFrames && UIManager::Get().IsPopupAnimating(); ++wait) Frames(1);
}

bool SimHands::AnyPopupOpen() const { return UIManager::Get().IsPopupVisible(); }

// Tries once per frame until the button accepts, for at most 45 frames. The frame after an
// accepted press lets its effect show before the caller looks. A null button fails at once and no
// frame passes.
bool SimHands::Press(Button* button) {
    for (int wait = 0; button != nullptr && wait < kPatienceFrames; ++wait) {
        const bool pressed = button->Press();
        Frames(1);
        if (pressed) return true;
    }
    return false;
}

bool SimHands::CloseRatingPrompt() {
    const bool closed = Press("CloseButton");
    WaitForPanels();
    return closed;
}

// Takes at most two rewards per call, one from the open popup and one from the next reward button,
// so a caller with more waiting has to call again.
int SimHands::TakeRewards() {
    int taken = 0;
    Popup* reward = UIManager::Get().GetRewardPopup();
    if (reward != nullptr && reward->IsOpen()) {
        GameObject* node = reward->GetGameObject().Find("ContinueButton");
        Button* button = node != nullptr ? node->GetComponent<Button>() : nullptr;
        // The continue button appears once the popup's lock has run out.
        for (int wait = 0; wait < kRewardLockFrames && reward->IsOpen(); ++wait) {
            if (button != nullptr && button->Press()) {
                ++taken;
                break;
            }
            Frames(1);
        }
        WaitForPanels();
    }
    // One try without patience: this button is looked at often, and waiting here would cost frames
    // whenever it cannot be pressed.
    if (Button* claim = NextRewardButton(); claim != nullptr && claim->Press()) {
        ++taken;
        Frames(1);
        WaitForPanels();
    }
    return taken;
}

// Held between looks: searching the scene by name at every look was a quarter of a run.
Button* SimHands::NextRewardButton() {
    // An empty reference, as at the start or after a search that found nothing, leads to a new
    // search.
    if (Button* held = nextReward_.Get()) return held;
    Scene* scene = SceneManager::Get().ActiveScene();
    nextReward_ = scene != nullptr ? scene->FindButton("NextRewardButton") : nullptr;
    return nextReward_.Get();
}

namespace {
// A held button still counts while it stands in the scene: not on its way out with a panel.
bool Standing(const Button& button) {
    // Climbs to the root, because a parent about to be destroyed takes the button with it.
    for (const GameObject* at = &button.GetGameObject(); at != nullptr; at = at->Parent()) {
        if (at->IsDestroyPending()) return false;
    }
    return true;
}
}  // namespace

// Several buttons may share a name, so a list is held for each and the first that can be pressed
// wins. The member found_ is working space that each call overwrites.
Button* SimHands::HeldButton(std::string_view buttonName) {
    auto it = held_.find(buttonName);
    if (it != held_.end()) {
        found_.clear();
        for (const Ref<Button>& ref : it->second) {
            if (Button* button = ref.Get(); button != nullptr && Standing(*button)) found_.push_back(button);
        }
        for (Button* button : found_) {
            if (button->CanBePressed()) return button;
        }
    }
    // None of them can be pressed (or none is held yet): a panel may have brought new ones.
    if (it == held_.end()) it = held_.emplace(std::string(buttonName), std::vector<Ref<Button>>{}).first;
    Hands::FindButtons(it->first, found_);
    it->second.assign(found_.begin(), found_.end());
    return Hands::PickButton(found_);
}

bool SimHands::Press(std::string_view buttonName) { return Press(HeldButton(buttonName)); }

bool SimHands::TapWorld(Vec2 world) {
    if (!Hands::TapReachesWorld(world)) {
        // A panel covers the spot: close it first, as a player would.
        TapEmptyGround();
        // Asked a second time because the tap on empty ground may not have cleared the way; the
        // spot is then left untapped.
        if (!Hands::TapReachesWorld(world)) return false;
    }
    Hands::TapWorld(world);
    Frames(1);
    return true;
}

// Remembers up to four points, the last used in front, and tests each again before use, since a
// panel may cover it by now. A new search is made only when none of them holds.
std::optional<Vec2> SimHands::EmptyPoint() {
    constexpr std::size_t kRemembered = 4;
    for (std::size_t i = 0; i < emptyPoints_.size(); ++i) {
        const Vec2 p = emptyPoints_[i];
        if (!Hands::IsEmptyCanvasPoint(p)) continue;
        // Moves the point that worked to the front and keeps the order of the rest: with A, B, C,
        // D and a hit on C the list becomes C, A, B, D.
        std::rotate(emptyPoints_.begin(), emptyPoints_.begin() + static_cast<std::ptrdiff_t>(i),
                    emptyPoints_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return p;
    }
    const std::optional<Vec2> found = Hands::EmptyCanvasPoint();
    if (found) {
        // The last entry is the one unused for longest, so it makes room.
        if (emptyPoints_.size() == kRemembered) emptyPoints_.pop_back();
        emptyPoints_.insert(emptyPoints_.begin(), *found);
    }
    return found;
}

void SimHands::TapEmptyGround() {
    const std::optional<Vec2> point = EmptyPoint();
    if (!point) return;
    Hands::TapCanvas(*point);
    Frames(1);
    WaitForPanels();
}

bool SimHands::TapSpot(const TowerSpot& spot) {
    const Vec3 at = spot.GetTransform().Position();
    if (!TapWorld({at.x, at.y})) return false;
    WaitForPanels();
    return true;
}

bool SimHands::PickInBuyPanel(TowerSpot& spot, TowerType kind) {
    // The spot must be empty and unlocked before the tap, as the icon pressed next belongs to the
    // panel for buying.
    if (spot.GetTower() != nullptr || spot.Locked || !TapSpot(spot)) return false;
    return Press("TowerIcon_" + std::string(TowerTypeName(kind)));
}

bool SimHands::Buy(TowerSpot& spot, TowerType kind) {
    // The steps run left to right and stop at the first failure; only a tower standing on the spot
    // counts as bought.
    const bool bought = PickInBuyPanel(spot, kind) && Press("BuyButton") && spot.GetTower() != nullptr;
    if (!bought && AnyPopupOpen()) Press("CloseButton");
    WaitForPanels();
    return bought;
}

bool SimHands::Unlock(TowerSpot& spot, TowerType kind, bool rainbowCookiesAllowed) {
    const TowerUnlocksManager* unlocks = battle_.GetTowerUnlocksManager();
    if (unlocks == nullptr) return false;
    // Read before the press, because the unlock itself can change the answer. Pieces go first, so
    // rainbow cookies are not spent where pieces are enough.
    const bool withPieces = unlocks->CanUnlockWithPieces(kind);
    if (!withPieces && !(rainbowCookiesAllowed && unlocks->CanUnlockWithHardCurrency(kind))) return false;
    const bool unlocked = PickInBuyPanel(spot, kind) &&
                          Press(withPieces ? "UnlockPiecesButton" : "UnlockHardButton") && unlocks->IsTowerBuyable(kind);
    // Closed after a success too, since an unlock leaves the spot empty and buys nothing.
    if (AnyPopupOpen()) Press("CloseButton");
    WaitForPanels();
    return unlocked;
}

bool SimHands::Upgrade(TowerSpot& spot) {
    const Tower* tower = spot.GetTower();
    if (tower == nullptr) return false;
    const int before = tower->Level;
    // A tower already selected needs no new tap, so repeated upgrades of one tower go straight to
    // the button.
    if (UIManager::Get().GetSelectedTower() != tower && !TapSpot(spot)) return false;
    // The level must have risen on the same tower; a press that changed nothing counts as a
    // failure and ends the bot's loop.
    return Press("UpgradeButton") && spot.GetTower() == tower && tower->Level > before;
}

// True only when a lose screen was showing and is gone at the end. A wish for the checkpoint turns
// into a retry when the screen does not offer that button.
bool SimHands::AnswerLoss(bool fallBackToCheckpoint) {
    if (!battle_.GetLoseState().visible) return false;
    WaitForPanels();
    const bool checkpoint = fallBackToCheckpoint && battle_.GetLoseState().showCheckpointButton;
    if (!Press(checkpoint ? "CheckpointButton" : "RetryButton")) return false;
    // Past the first wave the retry button asks for rainbow cookies or an advert; without the
    // cookies a player watches the advert.
    if (!checkpoint && battle_.GetLoseState().visible) {
        for (int wait = 0; wait < kPatienceFrames && !battle_.GetTryAgainState().visible; ++wait) Frames(1);
    }
    if (battle_.GetTryAgainState().visible) {
        WaitForPanels();
        // The advert is the way out both when the cookies cannot be used and when the press on
        // their button fails.
        if (!(battle_.GetTryAgainState().hardButtonUsable && Press("RetryHardButton"))) Press("RetryAdButton");
    }
    return !battle_.GetLoseState().visible;
}

}  // namespace ok::app
