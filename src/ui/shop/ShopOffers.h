#pragma once
// The shop's four daily freebies (the free small box, the free rainbow cookies, the free medium
// box and the daily advert), each on its own once-a-day timer, and the prices of the boxes.
// Made at battle set-up and living with the scene; the shop panel shows it, the battle's shop
// actions claim through it.
//
// A box is free exactly when its label says so: its timer has heard the server and its time
// has run out. Otherwise (the server silent, or the day's box taken) a press buys it, so the
// boxes stay on sale while the time server is down.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "config/Types.h"
#include "time/TimeUtils.h"
#include "time/timers/EventTimerClaim.h"

namespace ok {

struct EventTimerStorageSet;

class ShopOffers {
public:
    // In the order the timers are made.
    enum class Offer : int { SmallLootBox = 0, SmallLootBoxHard = 1, MediumLootBox = 2, DailySpecialAd = 3 };
    static constexpr int kOfferCount = 4;
    static constexpr uint64_t FreeHardAmount = 120;
    static constexpr uint64_t DailyDealHardAmount = 100;

    // Makes the four timers over their documents and asks the server for each.
    void Init(EventTimerStorageSet& storages);
    [[nodiscard]] bool Initialized() const { return claims_[0] != nullptr; }

    // Whether the offer's last refresh reached the server.
    [[nodiscard]] bool Refreshed(Offer offer) const;
    [[nodiscard]] TimeSpan TimeLeft(Offer offer) const;
    // The label's "FREE": heard from the server and the time run out.
    [[nodiscard]] bool FreeNow(Offer offer) const { return Refreshed(offer) && TimeLeft(offer).count() == 0; }
    [[nodiscard]] bool ClaimInFlight(Offer offer) const;

    [[nodiscard]] bool CanClaimLootBox() const { return TimeLeft(Offer::SmallLootBox).count() == 0; }
    [[nodiscard]] bool CanClaimLootBoxHard() const { return TimeLeft(Offer::SmallLootBoxHard).count() == 0; }
    [[nodiscard]] bool CanClaimLootBoxMedium() const { return TimeLeft(Offer::MediumLootBox).count() == 0; }
    [[nodiscard]] bool CanClaimDailySpecialAd() const { return TimeLeft(Offer::DailySpecialAd).count() == 0; }
    [[nodiscard]] TimeSpan LootBoxTimeLeft() const { return TimeLeft(Offer::SmallLootBox); }
    // The HUD's shop badge.
    [[nodiscard]] bool BadgeShown() const { return CanClaimLootBox() || CanClaimLootBoxHard(); }

    [[nodiscard]] static uint64_t Price(ChestType chest);
    [[nodiscard]] static bool CanAfford(ChestType chest);
    [[nodiscard]] static bool CanAffordSmallLootBox() { return CanAfford(ChestType::Small); }
    [[nodiscard]] static bool CanAffordMediumLootBox() { return CanAfford(ChestType::Medium); }
    [[nodiscard]] static bool CanAffordLargeLootBox() { return CanAfford(ChestType::Large); }
    // The box's free offer; none for the large box.
    [[nodiscard]] static std::optional<Offer> FreeOfferOf(ChestType chest);

    // The claim on a fresh server reading (one in flight per offer). The advert's claim is kept
    // open from the server's yes until the advert ends: AdFinished saves it, AdvertGone drops it.
    void Claim(Offer offer, EventTimerClaim::Callback done);
    [[nodiscard]] bool DailyDealInProgress() const { return dailyDealInProgress_; }
    // The daily deal's advert ended: true (and the claim saved) only for an advert this shop
    // started and had not been paid for yet.
    bool AdFinished();
    // No advert is on screen (an error ended it, or it never began): an open claim is dropped.
    void AdvertGone();

    // While the shop is shown: an offer whose timer has not heard the server asks again, at most
    // once per back-off, so a shop opened offline offers its freebies once the server is back.
    void RetryUnanswered();

    // "5h 3m", "3m 9s", "9s"; a day or more still counts in hours.
    [[nodiscard]] static std::string GetTimeLeftText(TimeSpan span);

private:
    [[nodiscard]] const EventTimerClaim* ClaimOf(Offer offer) const;
    EventTimerClaim* ClaimOf(Offer offer);

    std::array<std::unique_ptr<EventTimerClaim>, kOfferCount> claims_;
    bool dailyDealInProgress_ = false;
    std::optional<double> lastRetry_;  // on the steady clock
};

}  // namespace ok
