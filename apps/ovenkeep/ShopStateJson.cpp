/*
 * Builds the shop part of the state JSON from the battle's ShopOffers, with the label texts taken
 * from ShopPanel's static functions. One lambda gives the timed offers the same fields, and the
 * advert gets two more.
 */
#include "ShopStateJson.h"

#include <chrono>

#include "battle/Battle.h"
#include "battle/BattleShop.h"
#include "ui/shop/ShopOffers.h"
#include "ui/shop/ShopPanel.h"

namespace ok::app {

using nlohmann::json;

json ShopState(const Battle& battle) {
    using Offer = ShopOffers::Offer;
    const ShopOffers& offers = battle.GetShop().Offers();
    auto offer = [&offers](Offer which, std::string label) {
        return json{{"refreshed", offers.Refreshed(which)},
                    {"time_left", std::chrono::duration_cast<std::chrono::seconds>(offers.TimeLeft(which)).count()},
                    {"claimable", offers.TimeLeft(which).count() == 0},
                    {"claiming", offers.ClaimInFlight(which)},
                    {"label", std::move(label)}};
    };
    json advert = offer(Offer::DailySpecialAd, ShopPanel::DailyAdLabel(&offers));
    advert["left_label"] = ShopPanel::DailyAdLeftLabel(&offers);
    advert["in_progress"] = offers.DailyDealInProgress();
    // The large box has a label only, since no timed offer is read for it.
    return json{{"small", offer(Offer::SmallLootBox, ShopPanel::BoxLabel(&offers, ChestType::Small))},
                {"hard", offer(Offer::SmallLootBoxHard, ShopPanel::FreeHardLabel(&offers))},
                {"medium", offer(Offer::MediumLootBox, ShopPanel::BoxLabel(&offers, ChestType::Medium))},
                {"large", {{"label", ShopPanel::BoxLabel(&offers, ChestType::Large)}}},
                {"advert", std::move(advert)},
                {"badge", offers.BadgeShown()}};
}

}  // namespace ok::app
