/*
 * Works out when a claim becomes available again and records new claims. The restock moment comes
 * from the stored claim, once TrustedClaim has accepted it, and both the countdown and
 * CanSafelyClaim rest on it. The countdown compares it with the running secure time,
 * CanSafelyClaim with the server's last answer. A Refresh must therefore have succeeded before a
 * claim is allowed or saved, and SaveClaimTime does not itself check that the restock has come.
 */
#include "time/timers/EventTimer.h"

#include <algorithm>
#include <utility>

#include "config/HttpRequest.h"
#include "core/SessionValue.h"
#include "platform/Log.h"
#include "time/LocalClockProvider.h"
#include "time/ServerTimeProvider.h"

namespace ok {
namespace {

// A zone of one fixed offset: all the claim's document remembers of the zone it was made in.
class FixedZone final : public ILocalTimeProvider {
public:
    explicit FixedZone(std::int32_t offset) : offset_(offset) {}
    // The period calculations ask a zone only for its offset, so the instant is left at zero.
    LocalTime GetTime() const override { return {0, offset_}; }
    std::int32_t UtcOffsetAt(std::int64_t) const override { return offset_; }

private:
    std::int32_t offset_;
};

// The end of the trim period holding `date` in `zone`; for a day, the next local midnight.
LocalTime NextRestock(const LocalTime& date, TimeSpan timeTrim, const ILocalTimeProvider& zone) {
    // A local day may last 23 or 25 hours, so it goes by the calendar. Other periods add their
    // fixed length to the trimmed start: with six hours, a claim at 14:00 trims to 12:00 and
    // restocks at 18:00.
    if (timeTrim == EventTimer::kDefaultTimeTrim) return TimeUtils::NextLocalMidnight(date, zone);
    return TimeUtils::Add(TimeUtils::Trim(date, timeTrim, zone), timeTrim, zone);
}

}  // namespace

EventTimer::EventTimer(std::unique_ptr<SecureTime> secureTime, EventTimerStorageBase& storage, TimeSpan timeTrim,
                       std::string cheatMessage)
    : secureTime_(std::move(secureTime)),
      storage_(storage),
      timeTrim_(timeTrim.count() > 0 ? timeTrim : kDefaultTimeTrim),
      cheatMessage_(std::move(cheatMessage)) {}

std::function<std::unique_ptr<SecureTime>()>& EventTimer::secureTimeMaker() {
    static SessionValue<std::function<std::unique_ptr<SecureTime>()>> value{};
    return *value;
}

std::unique_ptr<SecureTime> EventTimer::MakeSecureTime() {
    if (const auto& maker = secureTimeMaker()) return maker();
    return std::make_unique<SecureTime>(std::make_shared<LocalClockProvider>(),
                                        std::make_shared<ServerTimeProvider>(HttpRequest{}));
}

void EventTimer::Refresh(SecureTime::Callback callback) { secureTime_->Refresh(std::move(callback)); }

std::optional<LocalTime> EventTimer::TrustedClaim() const {
    std::optional<LocalTime> claim = storage_.GetClaimTime();
    if (!claim) return std::nullopt;
    const std::optional<LocalTime> server = secureTime_->GetLastSecureTime();
    // The margin is one day whatever timeTrim_ is. Before the first server answer there is nothing
    // to compare with, and the claim stands.
    if (server && TimeUtils::Between(*server, *claim) > kDefaultTimeTrim) {
        // Each reading of the countdown comes through here, so the warning is given once per
        // timer.
        if (!futureClaimLogged_) {
            futureClaimLogged_ = true;
            Log::Warning("The claim saved in '" + std::string(storage_.Id()) + "' (" +
                         std::to_string(storage_.Record()->smallLootBoxClaimTimestamp) +
                         ") lies more than a day after the server's time; it is ignored.");
        }
        return std::nullopt;
    }
    return claim;
}

std::optional<LocalTime> EventTimer::GetRestockTime() const {
    const std::optional<LocalTime> claim = TrustedClaim();
    if (!claim) return std::nullopt;
    const ILocalTimeProvider& zone = secureTime_->LocalTimeProvider();
    const LocalTime claimHere = TimeUtils::ToLocalDateTime(claim->UtcSeconds(), zone);
    LocalTime restock = NextRestock(claimHere, timeTrim_, zone);
    // A claim whose offset is the zone's own at that instant was made here: the zone's rules
    // (daylight saving included) already give its midnight. Another offset means the player has
    // changed zones since, and the later of the two midnights holds.
    const std::optional<std::int32_t> offset = storage_.GetClaimUtcOffset();
    if (offset && *offset != claimHere.utcOffsetSeconds) {
        const FixedZone claimZone(*offset);
        // A claim at 20:00 UTC made at +9 h was at 05:00 there, so its midnight is 15:00 UTC the
        // next day. If the zone is now at +0 h, the restock found above is 00:00 UTC, and the
        // later 15:00 replaces it.
        const LocalTime inClaimZone = NextRestock({claim->utcMicroseconds, *offset}, timeTrim_, claimZone);
        if (inClaimZone.utcMicroseconds > restock.utcMicroseconds) {
            restock = {inClaimZone.utcMicroseconds, zone.UtcOffsetAt(inClaimZone.UtcSeconds())};
        }
    }
    return restock;
}

TimeSpan EventTimer::GetTimeLeft() const {
    const std::optional<LocalTime> restock = GetRestockTime();
    // No accepted claim means no wait. A restock already past would give a negative span, which is
    // raised to zero below.
    if (!restock) return TimeSpan::zero();
    return std::max(TimeSpan::zero(), TimeUtils::Between(secureTime_->GetCurrentTime(), *restock));
}

bool EventTimer::CanSafelyClaim() const {
    const std::optional<LocalTime> server = secureTime_->GetLastSecureTime();
    if (!server) return false;
    const std::optional<LocalTime> restock = GetRestockTime();
    // A restock at exactly the server's time counts as reached.
    return !restock || restock->utcMicroseconds <= server->utcMicroseconds;
}

void EventTimer::SaveClaimTime() {
    const std::optional<LocalTime> server = secureTime_->GetLastSecureTime();
    if (!server) {
        Log::Error("No server time to claim '" + std::string(storage_.Id()) + "' with; nothing saved.");
        return;
    }
    // The server's last answer is stored rather than the running estimate, so winding the device
    // clock does not shift the next restock.
    storage_.SetClaimTime(*server);
    storage_.Save();
}

}  // namespace ok
