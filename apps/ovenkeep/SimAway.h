#pragma once
// The simulator's player who comes and goes: plays a while, leaves the app for a while (the
// battle stands still, the clocks run on), comes back and takes the away cookies. And the table
// of what an absence is worth per world.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace ok {
class Battle;
class ManualLocalTimeProvider;
}

namespace ok::app {

struct AwaySessions {
    double playMinutes = 0;  // 0: the bot never leaves
    double awayMinutes = 0;
    [[nodiscard]] bool Enabled() const { return playMinutes > 0 && awayMinutes > 0; }
    // "PLAY,AWAY" in minutes, e.g. "10,240"; false for anything else.
    static bool Parse(const std::string& text, AwaySessions& out);
};

// A time server that agrees with the simulation's clock and answers at once, so the secure clocks
// (and with them the away earnings and the shop's daily offers) work without a network.
// Made for the session about to start, before its battle asks the network.
void InstallSimulatedTimeServer();

class SimAway {
public:
    SimAway(AwaySessions sessions, std::shared_ptr<ManualLocalTimeProvider> clock, Battle& battle,
            std::function<void()> step);

    // Once per loop of the bot, with the battle seconds played so far. True when it used the
    // turn (left and came back, or took the away cookies).
    bool Turn(double playedSeconds);
    // Hours since the run began, away time included.
    [[nodiscard]] double ElapsedHours(double playedSeconds) const { return (playedSeconds + awaySeconds_) / 3600.0; }
    [[nodiscard]] nlohmann::json Summary() const;
    // Play sessions begun so far: the first, and one per return.
    [[nodiscard]] int SessionsStarted() const { return returns_ + 1; }

private:
    AwaySessions sessions_;
    std::shared_ptr<ManualLocalTimeProvider> clock_;
    Battle& battle_;
    std::function<void()> step_;
    double nextLeave_ = 0;
    double awaySeconds_ = 0;
    int returns_ = 0;
    int grants_ = 0;
    std::uint64_t cookies_ = 0;
};

// Per away time: the cookies (without and with the advert) and the waves, at the world's wave
// index, from the shipped balance; the balance must be loaded.
nlohmann::json AwayTable(int worldIndex, int waveIndex);

}  // namespace ok::app
