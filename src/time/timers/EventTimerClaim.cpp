#include "time/timers/EventTimerClaim.h"

#include <utility>

#include "platform/Log.h"
#include "platform/SteadyClock.h"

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
    if (RetryIn() > 0.0) {
        if (done) done(lastFailureOutcome_);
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
        lastFailure_ = SteadyClock::Seconds();
        lastFailureOutcome_ = Outcome::Unavailable;
        finish(Outcome::Unavailable);
        return;
    }
    refreshed_ = true;
    if (!timer_->CanSafelyClaim()) {
        Log::Warning(timer_->CheatMessage());
        inFlight_ = false;
        lastFailure_ = SteadyClock::Seconds();
        lastFailureOutcome_ = Outcome::Refused;
        finish(Outcome::Refused);
        return;
    }
    lastFailure_.reset();
    if (save == Save::AtOnce) {
        timer_->SaveClaimTime();
        inFlight_ = false;
    } else {
        awaitingConfirm_ = true;
    }
    finish(Outcome::Granted);
}

double EventTimerClaim::RetryIn() const {
    if (!lastFailure_) return 0.0;
    const double since = SteadyClock::Seconds() - *lastFailure_;
    // A steady clock never runs back; if a replaced one does, the wait starts over from now.
    if (since < 0.0) return kRetryBackoffSeconds;
    return since < kRetryBackoffSeconds ? kRetryBackoffSeconds - since : 0.0;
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
