#include "time/timers/EventTimerClaim.h"

#include <utility>

#include "platform/Log.h"

namespace ok {

EventTimerClaim::EventTimerClaim(std::unique_ptr<EventTimer> timer) : timer_(std::move(timer)) {}

// The timer owns the secure clock that holds these callbacks, and this claim owns the timer, so
// a callback can only run while `this` is alive.
void EventTimerClaim::RefreshNow() {
    timer_->Refresh([this](bool refreshed) { refreshed_ = refreshed; });
}

void EventTimerClaim::Claim(Callback done, Save save) {
    if (inFlight_) {
        if (done) done(Outcome::Busy);
        return;
    }
    inFlight_ = true;
    refreshed_ = false;
    timer_->Refresh([this, save, done = std::move(done)](bool refreshed) { Answer(refreshed, save, done); });
}

void EventTimerClaim::Answer(bool refreshed, Save save, const Callback& done) {
    auto finish = [&](Outcome outcome) {
        if (done) done(outcome);
    };
    if (!refreshed) {
        inFlight_ = false;
        finish(Outcome::Unavailable);
        return;
    }
    refreshed_ = true;
    if (!timer_->CanSafelyClaim()) {
        Log::Warning(timer_->CheatMessage());
        inFlight_ = false;
        finish(Outcome::Refused);
        return;
    }
    if (save == Save::AtOnce) {
        timer_->SaveClaimTime();
        inFlight_ = false;
    } else {
        awaitingConfirm_ = true;
    }
    finish(Outcome::Granted);
}

void EventTimerClaim::Confirm() {
    if (!awaitingConfirm_) return;
    awaitingConfirm_ = false;
    inFlight_ = false;
    timer_->SaveClaimTime();
}

void EventTimerClaim::Abandon() {
    if (!awaitingConfirm_) return;
    awaitingConfirm_ = false;
    inFlight_ = false;
}

}  // namespace ok
