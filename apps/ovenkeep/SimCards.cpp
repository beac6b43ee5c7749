#include "SimCards.h"

#include "SimHands.h"

#include <string>

#include "battle/Battle.h"
#include "battle/MainScene.h"
#include "battle/actions/Actions.h"
#include "cards/CardProps.h"
#include "cards/CardsManager.h"
#include "engine/GameObject.h"
#include "ui/UIManager.h"
#include "ui/cards/CardsPanel.h"
#include "ui/cards/ChestOpening.h"
#include "ui/actions/PanelByName.h"

namespace ok::app {
namespace {

// Long enough for the chest to appear or open, at any simulator speed.
constexpr int kAnimationFrames = 40;
constexpr int kMostTaps = 64;

int chestsOpened = 0;

ChestOpening* Opening() { return dynamic_cast<ChestOpening*>(UIManager::Get().GetChestOpening()); }
CardsPanel* Panel() { return dynamic_cast<CardsPanel*>(UIManager::Get().GetCardsPanel()); }

constexpr const char* kTabButtons[] = {"TowersTab", "EnemiesTab", "WorldsTab"};

// The slot a card takes in its tab, or -1.
int SlotOf(const CardType& card) {
    const auto tab = static_cast<CardsPanel::Tab>(static_cast<int>(card.Category()));
    int slot = 0;
    for (const CardsPanel::Row& row : CardsPanel::RowsOf(tab)) {
        for (const CardType& c : row.cards) {
            if (c == card) return slot;
            ++slot;
        }
    }
    return -1;
}

}  // namespace

// Asked every frame: the cast only once the popup shows.
bool SimCards::ChestShowing() {
    const Popup* popup = UIManager::Get().GetChestOpening();
    return popup != nullptr && popup->IsVisible() && Opening() != nullptr;
}

int SimCards::OpenChests(SimHands& hands) {
    int opened = 0;
    for (int chest = 0; chest < 8 && ChestShowing(); ++chest) {
        ChestOpening* opening = Opening();
        hands.Wait(kAnimationFrames);
        for (int tap = 0; tap < kMostTaps && !opening->InSummary(); ++tap) {
            hands.PressButton("ClickCatcher");
            if (!opening->Opened()) hands.Wait(kAnimationFrames);
        }
        hands.PressButton("ChestContinueButton");
        hands.Wait(kAnimationFrames);
        ++opened;
        ++chestsOpened;
    }
    return opened;
}

int SimCards::ChestsOpened() { return chestsOpened; }

int SimCards::LevelCards(SimHands& hands) {
    if (!CardProps::GetCardUpgradeReady() || ChestShowing()) return 0;
    const CardsManager& cards = CardsManager::Get();
    std::vector<CardType> ready;
    for (const CardData& data : cards.Cards()) {
        const std::optional<CardType> card = CardType::FromRaw(data.cardCategory, data.itemType, data.itemPropertyType);
        if (card && card->Category() != CardCategory::Currency && cards.CanUpgrade(*card)) ready.push_back(*card);
    }
    if (ready.empty() || !hands.PressButton("CardsButton")) return 0;
    hands.Wait(kAnimationFrames);
    int levels = 0;
    for (const CardType& card : ready) {
        const int slot = SlotOf(card);
        if (slot < 0 || !hands.PressButton(kTabButtons[static_cast<int>(card.Category())])) continue;
        if (!hands.PressButton("Slot" + std::to_string(slot))) continue;
        while (cards.CanUpgrade(card) && hands.PressButton("CardUpgradeButton")) ++levels;
        hands.PressButton("PreviewCloseButton");
    }
    if (CardsPanel* panel = Panel(); panel != nullptr && panel->IsVisible()) hands.TapEmptyGround();
    hands.Wait(kAnimationFrames);
    // The tap outside does not always close the panel (the daily player's runs met it now and
    // then); an open panel would hold the battle for good, so it is closed by name.
    const CardsPanel* panel = Panel();
    Battle* battle = MainScene::ActiveBattle();
    if (panel != nullptr && panel->IsOpen() && battle != nullptr) {
        if (const auto index = PanelIndexOf(*panel)) battle->GetActions().Do(ActionKind::ClosePanel, {.value = *index});
        hands.WaitForPanels();
    }
    return levels;
}

}  // namespace ok::app
