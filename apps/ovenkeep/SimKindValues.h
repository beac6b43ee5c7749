#pragma once
// How much a tower kind is worth to the greedy player: its damage per second as the battle
// measures it over the last waves (splash, chains, stings and area hits included), relative to
// the single-target figure of its balance entry. Kinds not built yet are guessed from what they
// hit: a splash or an area counts as several targets.
#include <array>
#include <deque>

#include "config/Types.h"

namespace ok {
class Battle;
}

namespace ok::app {

class SimKindValues {
public:
    // Looks at the battle; a new wave closes a sample of the damage each kind dealt.
    void Sample(const Battle& battle);
    // Measured damage over nominal damage for the kind's towers standing now (the guess when
    // there is no measurement yet).
    [[nodiscard]] double Efficiency(TowerType kind) const;
    // The guess: how many enemies one shot of the kind tends to reach.
    [[nodiscard]] static double TargetsPerHit(TowerType kind);

private:
    struct Window {
        std::array<double, kTowerTypeCount> damage{};
        std::array<double, kTowerTypeCount> nominal{};  // nominal damage per second × seconds
    };
    static constexpr std::size_t kWaves = 3;
    std::deque<Window> windows_;
    std::array<double, kTowerTypeCount> lastDamage_{};
    std::array<double, kTowerTypeCount> nominalRate_{};
    double lastTime_ = -1.0;
    int lastWave_ = -1;
    Window current_;
};

}  // namespace ok::app
