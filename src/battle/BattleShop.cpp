/*
 * Turns presses in the shop panel into battle actions and carries out the purchases and claims
 * behind them. A free offer goes through a claim whose answer arrives in a callback, and the
 * reward follows only if it was granted; a paid box is settled at once from the wallet. The daily
 * deal has two steps, a granted claim that starts the advert and the advert's end that pays the
 * coins, with the offers object tracking the state between them. Init must run before offers are
 * used, and AttachPanel needs the shop panel to exist already.
 */
#include "battle/BattleShop.h"

#include "audio/AudioManager.h"
#include "battle/AdsManager.h"
#include "battle/Battle.h"
#include "battle/ChestGrants.h"
#include "battle/actions/Actions.h"
#include "economy/CoinsManager.h"
#include "economy/Wallet.h"
#include "engine/GameObject.h"
#include "meta/WorldSetup.h"
#include "platform/RewardedAds.h"
#include "ui/UIManager.h"
#include "ui/shop/ShopPanel.h"

namespace ok {
namespace {

using Offer = ShopOffers::Offer;
using Outcome = EventTimerClaim::Outcome;

// Null when there is no shop panel or it is of another type, so each caller tests the result.
ShopPanel* Panel() { return dynamic_cast<ShopPanel*>(UIManager::Get().GetShopPanel()); }

// Takes which button to ask as a member pointer. A claim can be answered when no panel is there,
// and the fixed point then gives the coins a place to start.
Vec2 FlyFrom(Vec2 (ShopPanel::*centre)() const) {
    const ShopPanel* panel = Panel();
    return panel != nullptr ? (panel->*centre)() : Vec2{540.0f, 960.0f};
}

void PlayPurchaseSound() {
    if (AudioManager* audio = AudioManager::Get()) audio->PlaySlot("PurchaseSound");
}

}  // namespace

void BattleShop::Init(EventTimerStorageSet& storages, AdsManager& ads) {
    offers_.Init(storages);
    // Loaded from the start, so the day's advert is usually ready when the player asks for it.
    RewardedAds::Get().Load(std::string(AdsManager::dailyDealPlacementId));
    // The callback holds this shop, so the shop must live as long as the callback can be called.
    ads.SetReward(AdsManager::dailyDealPlacementId, [this](AdShowResult) { AdFinished(); });
}

void BattleShop::AttachPanel() {
    ShopPanel* panel = Panel();
    if (panel == nullptr) return;
    panel->SetOffers(&offers_);
    Actions& actions = battle_.GetActions();
    // The actions are captured by reference, so they must outlive the panel's callbacks.
    panel->onBuy = [&actions](ChestType chest) { actions.Do(ActionKind::BuyLootBox, {.value = static_cast<int>(chest)}); };
    panel->onFreeHard = [&actions] { actions.Do(ActionKind::TakeFreeHardCurrency); };
    panel->onWatchAd = [&actions] { actions.Do(ActionKind::WatchDailyDeal); };
}

void BattleShop::Update() {
    // Unanswered claims are retried only while the panel is open; the advert check below runs in
    // every update.
    if (const ShopPanel* panel = Panel(); panel != nullptr && panel->IsOpen()) offers_.RetryUnanswered();
    if (offers_.DailyDealInProgress() && battle_.GetAds().ShowingPlacement() != AdsManager::dailyDealPlacementId) {
        offers_.AdvertGone();
    }
}

bool BattleShop::CanBuyBox(ChestType chest) const {
    // A second tap while the free claim waits for the server buys nothing.
    const std::optional<Offer> offer = ShopOffers::FreeOfferOf(chest);
    if (offer && offers_.ClaimInFlight(*offer)) return false;
    // A chest with no free offer goes straight to the price check, and so does one whose free
    // offer is not ready.
    return (offer && offers_.FreeNow(*offer)) || Wallet::CanPay(Currency::Hard, ShopOffers::Price(chest));
}

bool BattleShop::CanTakeFreeHard() const {
    return offers_.FreeNow(Offer::SmallLootBoxHard) && !offers_.ClaimInFlight(Offer::SmallLootBoxHard);
}

bool BattleShop::CanWatchDailyDeal() const {
    // Stricter than WatchDailyDeal's own guard: it also refuses while a claim is in flight or
    // another advert is showing.
    return offers_.FreeNow(Offer::DailySpecialAd) && !offers_.ClaimInFlight(Offer::DailySpecialAd) &&
           !offers_.DailyDealInProgress() && !battle_.GetAds().AdShowingInProgress();
}

bool BattleShop::BuyBox(ChestType chest) {
    if (!CanBuyBox(chest)) return false;
    const std::optional<Offer> offer = ShopOffers::FreeOfferOf(chest);
    if (offer && offers_.FreeNow(*offer)) {
        // True is returned once the claim is sent, not once the box opens. A claim that is not
        // granted opens nothing and does not fall back to charging the price.
        offers_.Claim(*offer, [this, chest](Outcome outcome) {
            if (outcome == Outcome::Granted) OpenBox(chest);
        });
        return true;
    }
    // Paid and saved first: the cards follow only a price that was really taken.
    if (!Wallet::Pay(Currency::Hard, ShopOffers::Price(chest))) return false;
    OpenBox(chest);
    return true;
}

void BattleShop::OpenBox(ChestType chest) {
    if (ShopPanel* panel = Panel(); panel != nullptr && panel->IsVisible()) panel->HideWithoutTriggeringAnimation();
    // The cards are granted for the world selected at this moment, which for a free box is when
    // the claim is answered, not when the button was pressed.
    ChestGrants::Grant(chest, static_cast<WorldType>(WorldSetup::WorldIndex()), ChestSource::Shop);
    PlayPurchaseSound();
}

bool BattleShop::TakeFreeHard() {
    if (!offers_.FreeNow(Offer::SmallLootBoxHard)) return false;
    offers_.Claim(Offer::SmallLootBoxHard, [](Outcome outcome) {
        if (outcome != Outcome::Granted) return;
        // The button's centre is looked up when the answer comes, so the coins start from where
        // the panel is then.
        CoinsManager::Get().AddHardCoins(FlyFrom(&ShopPanel::FreeHardButtonCentre), ShopOffers::FreeHardAmount, 2.0f, 2.0f);
        PlayPurchaseSound();
    });
    return true;
}

// A true result means only that the claim was started; the coins wait for AdFinished.
bool BattleShop::WatchDailyDeal() {
    if (!offers_.FreeNow(Offer::DailySpecialAd) || offers_.DailyDealInProgress()) return false;
    offers_.Claim(Offer::DailySpecialAd, [this](Outcome outcome) {
        if (outcome != Outcome::Granted) return;
        // Shown whether or not one is loaded, as the offer always has; refused only while
        // another advert plays, and then the claim is dropped unsaved.
        if (!battle_.GetAds().ShowRewardedVideo(AdsManager::dailyDealPlacementId)) offers_.AdvertGone();
    });
    return true;
}

void BattleShop::AdFinished() {
    // Only an advert this shop started pays, and only once.
    if (!offers_.AdFinished()) return;
    CoinsManager::Get().AddHardCoins(FlyFrom(&ShopPanel::DailyAdButtonCentre), ShopOffers::DailyDealHardAmount, 2.0f, 2.0f);
}

}  // namespace ok
