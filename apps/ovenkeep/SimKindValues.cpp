#include "SimKindValues.h"

#include <algorithm>

#include "battle/Battle.h"
#include "enemies/EnemiesController.h"
#include "towers/Tower.h"
#include "towers/TowerProps.h"
#include "towers/TowersController.h"

namespace ok::app {

double SimKindValues::TargetsPerHit(TowerType kind) {
    // Kinds that hit everything near them or splash reach a crowd; chains and pierces their limit.
    const double limit = std::clamp(static_cast<double>(TowerProps::HitLimit(kind)), 1.0, 4.0);
    const double splash = TowerProps::Splash(kind, 1) > 0.0f ? 2.5 : 1.0;
    return std::max(limit, splash);
}

void SimKindValues::Sample(const Battle& battle) {
    const EnemiesController* enemies = battle.GetEnemiesController();
    const TowersController* towers = battle.GetTowersController();
    if (enemies == nullptr || towers == nullptr) return;
    const double now = battle.GameDuration;
    const auto& damage = enemies->DamageByKind();
    if (lastTime_ >= 0.0 && now > lastTime_) {
        const double dt = now - lastTime_;
        for (std::size_t k = 0; k < damage.size(); ++k) {
            current_.damage[k] += std::max(0.0, damage[k] - lastDamage_[k]);
            current_.nominal[k] += nominalRate_[k] * dt;
        }
    }
    lastTime_ = now;
    lastDamage_ = damage;
    // The nominal rate of what stands now, for the time until the next look.
    nominalRate_.fill(0.0);
    for (const auto& t : towers->Towers()) nominalRate_[static_cast<std::size_t>(t->TowerType)] += TowerProps::DPS(t->TowerType, t->Level);
    const int wave = battle.GetCurrentWave();
    if (wave != lastWave_) {
        if (lastWave_ >= 0) {
            windows_.push_back(current_);
            if (windows_.size() > kWaves) windows_.pop_front();
        }
        current_ = Window{};
        lastWave_ = wave;
    }
}

double SimKindValues::Efficiency(TowerType kind) const {
    const auto k = static_cast<std::size_t>(kind);
    double damage = 0.0;
    double nominal = 0.0;
    for (const Window& w : windows_) {
        damage += w.damage[k];
        nominal += w.nominal[k];
    }
    // Too little seen (a kind just built, a quiet wave): the guess, shaded towards what was seen.
    const double guess = TargetsPerHit(kind);
    if (nominal <= 0.0) return guess;
    const double measured = damage / nominal;
    const double weight = std::min(1.0, nominal / 2000.0);
    return weight * measured + (1.0 - weight) * guess;
}

}  // namespace ok::app
