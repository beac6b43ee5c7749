/*
 * Simulates a player who plays for a while, leaves and comes back, and tabulates what time away
 * pays. InstallSimulatedTimeServer makes the network's time answer and the secure time both come
 * from LocalClock, so they agree with the device clock. Each call of Turn either deals with an
 * open idle bonus panel, goes away once the play time is up, or reports that there was nothing to
 * do; its counters end up in Summary. AwayTable needs no such session: it stores one departure
 * time and asks for the bonus at several later moments.
 */
#include "SimAway.h"

#include <cstdlib>
#include <sstream>

#include "battle/Battle.h"
#include "battle/actions/Actions.h"
#include "battle/away/IdleBonusManager.h"
#include "engine/AppLifecycle.h"
#include "persistence/PersistentDataManager.h"
#include "platform/HttpClient.h"
#include "platform/LocalClock.h"
#include "platform/ManualLocalTimeProvider.h"
#include "engine/GameObject.h"
#include "time/IServerTimeProvider.h"
#include "time/SecureTime.h"
#include "time/SecureTimeProvider.h"
#include "time/timers/EventTimer.h"
#include "ui/UIManager.h"
#include "ui/panels/IdleBonusPanel.h"

namespace ok::app {
namespace {

// The process's device clock (the simulation's own), read where it is at each call.
class ProcessClock final : public ILocalTimeProvider {
public:
    LocalTime GetTime() const override { return LocalClock::Now(); }
    std::int32_t UtcOffsetAt(std::int64_t utcSeconds) const override { return LocalClock::Get().UtcOffsetAt(utcSeconds); }
};

class SimulatedTimeServer final : public IServerTimeProvider {
public:
    void GetTime(Callback callback) override {
        if (callback) callback(LocalClock::Now());
    }
};

// The network of a simulation: the time server's answer is the simulation's clock, given at once
// (the shop's daily offers ask it on their own clocks); everything else is out of reach.
class SimulatedNetwork final : public IHttpClient {
public:
    // The callback runs before Send returns, so no request is ever pending and WaitIdle has
    // nothing to wait for.
    void Send(const HttpRequestOptions& request, Callback onDone) override {
        HttpResult result;
        if (request.url.ends_with("/time")) {
            result.status = 200;
            result.body = R"({"version":1,"timestamp":)" + std::to_string(LocalClock::Now().UtcSeconds()) + "}";
        } else {
            result.networkError = true;
            result.error = "Cannot connect to destination host";
        }
        if (onDone) onDone(result);
    }
    void WaitIdle() override {}
};

}  // namespace

bool AwaySessions::Parse(const std::string& text, AwaySessions& out) {
    std::istringstream in(text);
    char comma = 0;
    AwaySessions s;
    // Reading the second number must reach the end of the text: "30,480" passes, while "30;480"
    // and "30,480 " with a trailing space are refused.
    if (!(in >> s.playMinutes >> comma >> s.awayMinutes) || comma != ',' || !in.eof()) return false;
    // Testing for the good range and negating it also refuses NaN, for which every comparison is
    // false. The caller's value is assigned only after this check, so a refused text leaves it
    // unchanged.
    if (!(s.playMinutes > 0 && s.playMinutes <= 1e5 && s.awayMinutes > 0 && s.awayMinutes <= 1e5)) return false;
    out = s;
    return true;
}

void InstallSimulatedTimeServer() {
    HttpClient::Set(std::make_shared<SimulatedNetwork>());
    SecureTimeProvider::Init(std::make_unique<SecureTime>(std::make_shared<ProcessClock>(), std::make_shared<SimulatedTimeServer>()));
    // The once-a-day rewards' timers keep clocks of their own, on the same terms.
    EventTimer::secureTimeMaker() = [] {
        return std::make_unique<SecureTime>(std::make_shared<ProcessClock>(), std::make_shared<SimulatedTimeServer>());
    };
}

SimAway::SimAway(AwaySessions sessions, std::shared_ptr<ManualLocalTimeProvider> clock, Battle& battle,
                 std::function<void()> step)
    : sessions_(sessions), clock_(std::move(clock)), battle_(battle), step_(std::move(step)),
      nextLeave_(sessions.playMinutes * 60.0) {}

// True means the turn went to being away or to the bonus panel, false that sessions are off or the
// next leave isn't due.
bool SimAway::Turn(double playedSeconds) {
    if (!sessions_.Enabled()) return false;
    // An open panel comes before the next leave, so a bonus is dealt with before the player goes
    // away again. The total is read before the claim and counted only if the claim is accepted;
    // otherwise one step runs and a later turn tries again.
    if (auto* panel = dynamic_cast<IdleBonusPanel*>(UIManager::Get().GetIdleBonusPanel()); panel != nullptr && panel->IsOpen()) {
        const std::uint64_t total = panel->TotalReward();
        if (battle_.GetActions().Do(ActionKind::ClaimIdleBonus)) {
            cookies_ += total;
            ++grants_;
        } else {
            step_();
        }
        return true;
    }
    if (playedSeconds < nextLeave_) return false;
    const double away = sessions_.awayMinutes * 60.0;
    // The clock moves between the pause and the resume, so whatever handles the resume already
    // sees the later time.
    AppLifecycle::Pause(true);
    clock_->Advance(away);
    AppLifecycle::Pause(false, away);
    awaySeconds_ += away;
    ++returns_;
    // Counted from the played time of this turn, without the time away. With 10 minutes of play, a
    // leave at 600.5 s puts the next one at 1200.5 s.
    nextLeave_ = playedSeconds + sessions_.playMinutes * 60.0;
    return true;
}

nlohmann::json SimAway::Summary() const {
    if (!sessions_.Enabled()) return nullptr;
    return {{"play_minutes", sessions_.playMinutes}, {"away_minutes", sessions_.awayMinutes}, {"returns", returns_},
            {"grants", grants_}, {"away_cookies", cookies_}, {"away_hours", awaySeconds_ / 3600.0}};
}

nlohmann::json AwayTable(int worldIndex, int waveIndex) {
    IdleBonusManager manager(PersistentDataManager::Get());
    const LocalTime left = LocalClock::Now();
    // The departure is saved once, and every row below is measured from it without moving the
    // clock.
    manager.SaveCounter(worldIndex, left);
    nlohmann::json rows = nlohmann::json::array();
    for (const int minutes : {10, 60, 240, 720, 1440, 10080}) {
        // Widened before multiplying, because 10080 minutes are 604,800,000,000 microseconds, far
        // beyond 32 bits.
        const LocalTime back{left.utcMicroseconds + static_cast<std::int64_t>(minutes) * 60'000'000, left.utcOffsetSeconds};
        const std::uint64_t cookies = manager.GetBonus(back, worldIndex, waveIndex);
        rows.push_back({{"away_minutes", minutes},
                        {"cookies", cookies},
                        {"cookies_with_advert", IdleBonusPanel::Tripled(cookies)},
                        {"waves", manager.GetWavesProgressed(back, worldIndex)}});
    }
    // The indexes count from 0, the reported world and wave from 1.
    return {{"world", worldIndex + 1}, {"wave", waveIndex + 1}, {"rows", rows}};
}

}  // namespace ok::app
