#pragma once
// How a once-a-day reward is claimed, for every owner (the shop's offers, the daily challenges):
// refresh the timer's own secure clock, then claim only if the server's time has reached the
// restock time, store that server time as the claim, and grant. One claim per timer is in
// flight at a time; a tap while one is waiting is answered Busy and grants nothing. A claim that
// came to nothing (no answer, or the server's day not yet over) holds the next one back for a
// while: an owner that asks every frame (the challenges popup) or a player tapping on makes one
// request per back-off, not one per frame.
//
// Made with the timer by its owner at battle set-up, which refreshes it at once: Refreshed()
// then tells whether the server answered (the shop shows "UNAVAILABLE" when it did not).
#include <functional>
#include <memory>
#include <optional>

#include "time/timers/EventTimer.h"

namespace ok {

class EventTimerClaim {
public:
    enum class Outcome {
        Granted,      // the claim is saved (or, deferred, may be saved with Confirm); grant the reward
        Unavailable,  // the time server did not answer (now, or moments ago): nothing granted, nothing saved
        Refused,      // the server's time has not reached the restock time (now, or moments ago; logged
                      // once per request): nothing granted
        Busy,         // another claim of this timer is still waiting for its answer
    };
    enum class Save {
        AtOnce,         // the claim is saved when it is granted
        WhenConfirmed,  // the owner saves it with Confirm (the advert offer, when the advert ends)
    };
    using Callback = std::function<void(Outcome)>;
    static constexpr double kRetryBackoffSeconds = 30.0;

    explicit EventTimerClaim(std::unique_ptr<EventTimer> timer);
    EventTimerClaim(const EventTimerClaim&) = delete;
    EventTimerClaim& operator=(const EventTimerClaim&) = delete;

    // The creator's first refresh; its outcome is kept in Refreshed().
    void RefreshNow();
    bool Refreshed() const { return refreshed_; }

    void Claim(Callback done, Save save = Save::AtOnce);
    // A deferred claim that was granted: save it now. Ends the claim.
    void Confirm();
    // A deferred claim that came to nothing (the advert was not watched): nothing saved. Ends it.
    void Abandon();
    bool InFlight() const { return inFlight_; }
    // Seconds until a failed claim may ask the server again (0: a claim asks at once).
    double RetryIn() const;

    EventTimer& Timer() { return *timer_; }
    const EventTimer& Timer() const { return *timer_; }

private:
    void Answer(bool refreshed, Save save, const Callback& done);

    std::unique_ptr<EventTimer> timer_;
    bool refreshed_ = false;
    bool inFlight_ = false;
    bool awaitingConfirm_ = false;
    // The last claim that came to nothing, on the steady clock, and how it ended.
    std::optional<double> lastFailure_;
    Outcome lastFailureOutcome_ = Outcome::Unavailable;
};

}  // namespace ok
