#pragma once
// How a once-a-day reward is claimed, for every owner (the shop's offers, the daily challenges):
// refresh the timer's own secure clock, then claim only if the server's time has reached the
// restock time, store that server time as the claim, and grant. One claim per timer is in
// flight at a time; a tap while one is waiting is answered Busy and grants nothing.
//
// Made with the timer by its owner at battle set-up, which refreshes it at once: Refreshed()
// then tells whether the server answered (the shop shows "UNAVAILABLE" when it did not).
#include <functional>
#include <memory>

#include "time/timers/EventTimer.h"

namespace ok {

class EventTimerClaim {
public:
    enum class Outcome {
        Granted,      // the claim is saved (or, deferred, may be saved with Confirm); grant the reward
        Unavailable,  // the time server did not answer: nothing granted, nothing saved
        Refused,      // the server's time has not reached the restock time: logged, nothing granted
        Busy,         // another claim of this timer is still waiting for its answer
    };
    enum class Save {
        AtOnce,         // the claim is saved when it is granted
        WhenConfirmed,  // the owner saves it with Confirm (the advert offer, when the advert ends)
    };
    using Callback = std::function<void(Outcome)>;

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

    EventTimer& Timer() { return *timer_; }
    const EventTimer& Timer() const { return *timer_; }

private:
    void Answer(bool refreshed, Save save, const Callback& done);

    std::unique_ptr<EventTimer> timer_;
    bool refreshed_ = false;
    bool inFlight_ = false;
    bool awaitingConfirm_ = false;
};

}  // namespace ok
