#pragma once
// The battle's side of the shop: its offers (made at set-up), what the shop's buttons do, and
// the daily deal's advert. Every claim is decided on a fresh server reading; a paid box takes
// its price (saved) before its cards are drawn, so a stop in between never gives a free chest.
#include "config/Types.h"
#include "ui/shop/ShopOffers.h"

namespace ok {

class AdsManager;
class Battle;
class ShopPanel;
struct EventTimerStorageSet;

class BattleShop {
public:
    explicit BattleShop(Battle& battle) : battle_(battle) {}

    // Set-up: the four timers over their documents, each asked at once; the advert's reward.
    void Init(EventTimerStorageSet& storages, AdsManager& ads);
    // The panel's buttons go through the battle's actions.
    void AttachPanel();
    // Every frame: a daily deal whose advert is no longer on screen without having paid is dropped.
    void Update();

    [[nodiscard]] const ShopOffers& Offers() const { return offers_; }
    // A box free by its label is claimed; otherwise it is bought, when its price can be paid now.
    bool BuyBox(ChestType chest);
    bool TakeFreeHard();
    bool WatchDailyDeal();
    // The offers the player can take this moment (the actions' checks).
    [[nodiscard]] bool CanBuyBox(ChestType chest) const;
    [[nodiscard]] bool CanTakeFreeHard() const;
    [[nodiscard]] bool CanWatchDailyDeal() const;

private:
    void OpenBox(ChestType chest);
    void AdFinished();

    Battle& battle_;
    ShopOffers offers_;
};

}  // namespace ok
