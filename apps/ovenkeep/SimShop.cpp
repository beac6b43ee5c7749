/*
 * Makes one visit to the shop per call: it checks that the shop can be used, looks for free
 * offers, opens the panel only if there is one, takes the boxes and the gift through their
 * buttons, and closes the panel. The counters add up over the calls and feed Summary.
 */
#include "SimShop.h"

#include "SimCards.h"
#include "SimHands.h"
#include "battle/Battle.h"
#include "battle/BattleShop.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "towers/TowersController.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"
#include "ui/shop/ShopOffers.h"

namespace ok::app {
namespace {

constexpr int kAnimationFrames = 40;

bool ShopOpen() {
    const Popup* shop = UIManager::Get().GetShopPanel();
    return shop != nullptr && shop->IsOpen();
}

}  // namespace

bool SimShop::Collect(const Battle& battle, SimHands& hands) {
    using Offer = ShopOffers::Offer;
    // The shop's button waits for the end of the tutorial, the visit for the battle's first tower.
    const Scene* scene = SceneManager::Get().ActiveScene();
    const GameObject* button = scene != nullptr ? scene->Find("ShopButton") : nullptr;
    const TowersController* towers = battle.GetTowersController();
    // Returning before the visit is counted lets the caller try again later without inflating the
    // sessions figure.
    if (button == nullptr || !button->ActiveInHierarchy() || towers == nullptr || towers->GetNumTowersPlaced() == 0) return false;
    ++visits_;
    const ShopOffers& offers = battle.GetShop().Offers();
    const bool anything = offers.FreeNow(Offer::SmallLootBox) || offers.FreeNow(Offer::MediumLootBox) ||
                          offers.FreeNow(Offer::SmallLootBoxHard);
    // True means the visit is over, even with nothing free or a button that could not be pressed.
    if (!anything || !hands.PressButton("ShopButton")) return true;
    hands.Wait(kAnimationFrames);
    // Each box opens its chest over the shop; the chest's continue brings the shop back.
    for (const auto& [offer, button] : {std::pair{Offer::SmallLootBox, "ShopPanel/SmallLootBoxButton"},
                                        std::pair{Offer::MediumLootBox, "ShopPanel/MediumLootBoxButton"}}) {
        // The shop is checked again for each box, since the previous box's chest may not have
        // given way to it.
        if (!offers.FreeNow(offer) || !ShopOpen() || !hands.PressButton(button)) continue;
        hands.Wait(2);
        // A box counts only once its chest shows, so a press that opened none is not counted.
        if (!SimCards::ChestShowing()) continue;
        SimCards::OpenChests(hands);
        ++freeBoxes_;
    }
    if (offers.FreeNow(Offer::SmallLootBoxHard) && ShopOpen() && hands.PressButton("ShopPanel/FreeHardButton")) {
        hands.Wait(2);
        ++gifts_;
    }
    if (ShopOpen()) hands.PressButton("ShopPanel/CloseButton");
    hands.Wait(kAnimationFrames);
    return true;
}

nlohmann::json SimShop::Summary() const {
    return {{"sessions", visits_}, {"free_boxes", freeBoxes_}, {"free_rainbow_cookie_gifts", gifts_}};
}

}  // namespace ok::app
