#pragma once
// A once-a-local-day reward's timer: when it was last claimed (a server time, kept in its own
// document), when it comes back (the next local midnight after the claim), the time left, and
// whether a claim is safe — decided only on the server's word from the timer's own secure
// clock, so winding the device clock never grants anything.
//
// Guarded against what the plain design would let through:
//   - no claim on record is simply "available", not a date in year 1 with arithmetic on it;
//   - a hop to a zone further west cannot bring the reward back early: it returns at the later
//     of the next midnight in the zone of the claim and in the zone in force now;
//   - a claim time more than a day after the server's time can only be a damaged or edited
//     document, and is treated as no claim (logged) instead of locking the reward for years.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "time/SecureTime.h"
#include "time/TimeUtils.h"
#include "time/timers/EventTimerStorageBase.h"

namespace ok {

class EventTimer {
public:
    static constexpr TimeSpan kDefaultTimeTrim = std::chrono::hours(24);

    EventTimer(std::unique_ptr<SecureTime> secureTime, EventTimerStorageBase& storage, TimeSpan timeTrim,
               std::string cheatMessage);
    virtual ~EventTimer() = default;
    EventTimer(const EventTimer&) = delete;
    EventTimer& operator=(const EventTimer&) = delete;

    void Refresh(SecureTime::Callback callback);
    // When the reward comes back; nothing when it has never been claimed (available now).
    std::optional<LocalTime> GetRestockTime() const;
    // Never negative; zero while the reward is available by the clock shown.
    TimeSpan GetTimeLeft() const;
    // The last refresh's server time has reached the restock time.
    bool CanSafelyClaim() const;
    // Stores the last refresh's server time as the claim and saves the document.
    void SaveClaimTime();

    // "Cheating detected ..." for this reward, logged when a claim is refused.
    const std::string& CheatMessage() const { return cheatMessage_; }
    SecureTime& GetSecureTime() { return *secureTime_; }
    const SecureTime& GetSecureTime() const { return *secureTime_; }
    EventTimerStorageBase& Storage() { return storage_; }

    // A timer's own secure clock: the device clock and the game's time server, unless the
    // session installed another maker (the simulator's clock and time server, which answer at
    // once and the same on every replay).
    static std::unique_ptr<SecureTime> MakeSecureTime();
    static std::function<std::unique_ptr<SecureTime>()>& secureTimeMaker();

private:
    // The saved claim, unless it lies impossibly far after the server's time.
    std::optional<LocalTime> TrustedClaim() const;

    std::unique_ptr<SecureTime> secureTime_;
    EventTimerStorageBase& storage_;
    TimeSpan timeTrim_;
    std::string cheatMessage_;
    mutable bool futureClaimLogged_ = false;
};

}  // namespace ok
