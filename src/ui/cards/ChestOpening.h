#pragma once
// The chest opening: the chest of its size appears, a tap opens it, every further tap spits the
// next distinct card with its level, progress and "x{0}" copies, and a last tap lays them all out
// in a summary with the continue button. It only shows what was already granted and saved, so
// leaving mid-way loses nothing.
//
// Built by CardsUiBuilder: children "ChestSmall", "ChestMedium", "ChestLarge" (each with an
// animator: "Appear", "Idle", "open", "SpitCard"), three card views "CardView0".."CardView2"
// ("Show", "Idle", "Exit"), "SummaryGrid", "ChestContinueButton" and the full-screen "ClickCatcher".
#include <array>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "cards/CardType.h"
#include "config/Types.h"
#include "engine/ObjectRef.h"
#include "ui/PanelPopup.h"

namespace ok {

class Animator;
class GameObject;

// The popup a chest came from, reopened when the chest is continued (the drone's panel has
// nothing left to offer once its chest is granted, so it stays closed).
enum class ChestSource : int32_t { None = 0, CardsPanel = 1, Shop = 2, ChallengesPanel = 3, DronePanel = 4 };

class ChestOpening : public PanelPopup {
public:
    static constexpr std::string_view PanelName = "ChestOpening";
    static constexpr int kCardViewCount = 3;
    static constexpr std::string_view BlockedLog = "ChestOpening: Blocked popup show because animation in progress";

    ChestOpening();

    ChestType chestType = ChestType::Small;
    std::vector<CardType> cardTypes;
    ChestSource sourcePopup = ChestSource::None;

    // What the catcher and the continue button ask for; unset, they act at once.
    std::function<void()> onTap;
    std::function<void()> onContinue;

    void Awake() override;
    // Refused (logged) while another popup animates: the cards are granted all the same.
    void Show() override;
    void UiEvent_ClickCatcherClicked();
    void UiEvent_ContinueClicked();
    // The animation moments.
    void NotifyChestAppeared() { appeared = true; }
    void NotifyChestOpened();
    void NotifyCardPopup() {}
    void NotifyCardExit(GameObject& view);

    // What the player sees, for the state dump and the tests.
    [[nodiscard]] bool Appeared() const { return appeared; }
    [[nodiscard]] bool Opened() const { return oppened; }
    [[nodiscard]] bool InSummary() const { return startedSummary; }
    [[nodiscard]] int CardIndex() const { return cardIndex; }
    [[nodiscard]] const std::vector<std::pair<CardType, int>>& UniqueCards() const { return uniqueCards; }
    // The distinct card on show, or none (before the first and in the summary).
    [[nodiscard]] const CardType* ShownCard() const;
    // The chest's animator state ("Appear", "Idle", "open", "SpitCard").
    [[nodiscard]] std::string_view ChestState() const;
    // Steps the chest's and the cards' animations by the real frame time.
    void Tick(float realDt);

private:
    void OnActive();
    void ShowNextCard();
    void ShowSummary();
    void ExitShownCard();
    GameObject* Chest(ChestType type) const;
    Animator* ChestAnimator() const;

    std::array<ObjectRef, 3> chests_{};
    std::array<ObjectRef, kCardViewCount> cardViews_{};
    ObjectRef grid_;
    ObjectRef continue_;
    ObjectRef shownView_;
    // Copies per distinct card, in the order they first came.
    std::vector<std::pair<CardType, int>> uniqueCards;
    int cardIndex = 0;
    int nextView_ = 0;
    bool appeared = false;
    bool oppened = false;
    bool startedSummary = false;
    bool opening_ = false;
    bool wiredChest_ = false;
};

}  // namespace ok
