/*
 * Runs the shop's free offers on four claim objects, each wrapping a timer, and works out box
 * prices. Init has to run first; until then no offer counts as refreshed and Claim answers
 * Unavailable. Ordinary offers pass straight to their claim. The daily advert takes two steps: a
 * granted claim sets dailyDealInProgress_, then AdFinished confirms it or AdvertGone abandons it.
 * RetryUnanswered asks again for timers that have no answer yet.
 */
#include "ui/shop/ShopOffers.h"

#include <utility>

#include "cards/CardProps.h"
#include "economy/Resources.h"
#include "platform/SteadyClock.h"
#include "time/timers/EventTimerStorages.h"
#include "time/timers/EventTimers.h"

namespace ok {

void ShopOffers::Init(EventTimerStorageSet& storages) {
    auto make = [](std::unique_ptr<EventTimer> timer) {
        auto claim = std::make_unique<EventTimerClaim>(std::move(timer));
        claim->RefreshNow();
        return claim;
    };
    // The slots must match the values of Offer, since ClaimOf indexes with them; DailySpecialAd is
    // 3 and so lands in claims_[3].
    claims_[0] = make(std::make_unique<SmallLootBoxTimer>(EventTimer::MakeSecureTime(), storages.shopSmallLootBox));
    claims_[1] = make(std::make_unique<SmallLootBoxTimerHard>(EventTimer::MakeSecureTime(), storages.shopSmallLootBoxHard));
    claims_[2] = make(std::make_unique<MediumLootBoxTimer>(EventTimer::MakeSecureTime(), storages.shopMediumLootBox));
    claims_[3] = make(std::make_unique<DailySpecialAdTimer>(EventTimer::MakeSecureTime(), storages.shopDailySpecialAd));
}

const EventTimerClaim* ShopOffers::ClaimOf(Offer offer) const { return claims_[static_cast<std::size_t>(offer)].get(); }
EventTimerClaim* ShopOffers::ClaimOf(Offer offer) { return claims_[static_cast<std::size_t>(offer)].get(); }

bool ShopOffers::Refreshed(Offer offer) const {
    const EventTimerClaim* claim = ClaimOf(offer);
    return claim != nullptr && claim->Refreshed();
}

// Before set-up nothing is on offer: a full day to wait reads as "not free".
TimeSpan ShopOffers::TimeLeft(Offer offer) const {
    const EventTimerClaim* claim = ClaimOf(offer);
    return claim != nullptr ? claim->Timer().GetTimeLeft() : EventTimer::kDefaultTimeTrim;
}

bool ShopOffers::ClaimInFlight(Offer offer) const {
    const EventTimerClaim* claim = ClaimOf(offer);
    return claim != nullptr && claim->InFlight();
}

uint64_t ShopOffers::Price(ChestType chest) {
    switch (chest) {
        case ChestType::Small: return CardProps::LootBoxSmallCost;
        case ChestType::Medium: return CardProps::LootBoxMediumCost;
        case ChestType::Large: return CardProps::LootBoxLargeCost;
    }
    return CardProps::LootBoxLargeCost;
}

bool ShopOffers::CanAfford(ChestType chest) { return Resources::Get().Hard >= Price(chest); }

std::optional<ShopOffers::Offer> ShopOffers::FreeOfferOf(ChestType chest) {
    if (chest == ChestType::Small) return Offer::SmallLootBox;
    if (chest == ChestType::Medium) return Offer::MediumLootBox;
    return std::nullopt;
}

void ShopOffers::Claim(Offer offer, EventTimerClaim::Callback done) {
    EventTimerClaim* claim = ClaimOf(offer);
    if (claim == nullptr) {
        if (done) done(EventTimerClaim::Outcome::Unavailable);
        return;
    }
    if (offer != Offer::DailySpecialAd) {
        claim->Claim(std::move(done));
        return;
    }
    claim->Claim(
        [this, done = std::move(done)](EventTimerClaim::Outcome outcome) {
            // The flag is set before the caller hears of the grant, so a callback that ends the
            // advert at once still finds an open deal.
            if (outcome == EventTimerClaim::Outcome::Granted) dailyDealInProgress_ = true;
            if (done) done(outcome);
        },
        EventTimerClaim::Save::WhenConfirmed);
}

bool ShopOffers::AdFinished() {
    if (!dailyDealInProgress_) return false;
    // With the flag cleared a second call returns false, so one grant is confirmed at most once.
    dailyDealInProgress_ = false;
    ClaimOf(Offer::DailySpecialAd)->Confirm();
    return true;
}

void ShopOffers::AdvertGone() {
    if (!dailyDealInProgress_) return;
    dailyDealInProgress_ = false;
    ClaimOf(Offer::DailySpecialAd)->Abandon();
}

void ShopOffers::RetryUnanswered() {
    // Init fills the four slots together, so testing the first is enough to dereference them all
    // below.
    if (!Initialized()) return;
    const double now = SteadyClock::Seconds();
    if (lastRetry_ && now - *lastRetry_ < EventTimerClaim::kRetryBackoffSeconds) return;
    bool asked = false;
    for (const auto& claim : claims_) {
        // An offer that has its answer, or is still waiting for one, is left alone.
        if (claim->Refreshed() || claim->InFlight() || claim->Timer().GetSecureTime().IsRefreshing()) continue;
        claim->RefreshNow();
        asked = true;
    }
    // The back-off is shared by the offers and starts only when something was asked, so a pass
    // with nothing to ask does not delay the next one.
    if (asked) lastRetry_ = now;
}

std::string ShopOffers::GetTimeLeftText(TimeSpan span) {
    const auto total = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    // A negative span counts as zero and shows 0s. 18199 seconds are 5 hours, 3 minutes and 19
    // seconds, shown as 5h 3m because seconds are dropped once there are hours; 90000 give 25h 0m.
    const long long seconds = total > 0 ? total : 0;
    const long long hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    if (hours > 0) return std::to_string(hours) + "h " + std::to_string(minutes) + "m";
    if (minutes > 0) return std::to_string(minutes) + "m " + std::to_string(rest) + "s";
    return std::to_string(rest) + "s";
}

}  // namespace ok
