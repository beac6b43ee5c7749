#pragma once
// Owns every standing tower of the battle: places and removes them, lets each pick its target
// and fire once per frame, and carries out what the player does to a tower (upgrade, sell,
// supercharge). Also stuns towers (a boss's stomp), schedules the free supercharge after a
// retried wave, silences and pauses towers while the game is paused, and answers a tower's
// range in play.
//
// Towers live in placement order; a sold tower is destroyed at once, and every handle to it
// (bullets in flight, an enemy's icing) goes dead with it.
#include <cstdint>
#include <memory>
#include <vector>

#include "enemies/ITowerStunner.h"
#include "config/Types.h"
#include "engine/Math.h"
#include "towers/ITowersController.h"
#include "towers/TowerFactory.h"

namespace ok {

class BulletsController;
class EnemiesController;
class GameObject;
class IBulletsController;
class ITowersFeedback;
class Random;
class Tower;
class TowerSpotManager;

class TowersController : public ITowersController, public ITowerStunner {
public:
    static constexpr float kSuperchargeSeconds = 900.0f;
    static constexpr float kSuperchargePrice = 5.0f;
    static constexpr float kSuperchargeStagger = 0.1f;

    TowersController();
    ~TowersController() override;
    TowersController(const TowersController&) = delete;
    TowersController& operator=(const TowersController&) = delete;

    void Init(GameObject& towersParent, EnemiesController& enemiesController, BulletsController& bulletsController,
              TowerSpotManager& towerSpotManager);
    // The same without a spot manager or with other bullets (tools, tests); templates may come
    // from elsewhere than the engine's library.
    void Init(GameObject& towersParent, EnemiesController& enemiesController, IBulletsController& bulletsController,
              TowerSpotManager* towerSpotManager, TowerFactory::TemplateFinder findTemplate);
    void SetFeedback(ITowersFeedback* feedback);
    // The run's random source (a new tower's first facing); the engine's shared one when unset.
    void SetRandom(Random* random) { random_ = random; }

    // Builds a tower at position; none for the retired kind or a kind without a view. Putting
    // it on its spot and taking the price are the caller's.
    Tower* CreateTower(TowerType towerType, Vec2 position, bool goldMode, bool animateBuild);
    // Refunds the sell price, returns the view and destroys the tower. The caller clears the spot.
    void SellTower(Tower* tower);
    void UpgradeTower(Tower* tower);
    // Paid supercharge (hard currency).
    void ChargeTower(Tower* tower);
    // Free supercharge.
    void ChargeTower(Tower* tower, float chargeTime);

    [[nodiscard]] uint64_t GetTowerUpgradeCost(const Tower& tower) const;
    // The hard-currency price of one paid supercharge (for one tower).
    [[nodiscard]] uint64_t GetTotalSuperchargingCosts() const;
    [[nodiscard]] float GetTowerRange(const Tower& tower) const override;
    [[nodiscard]] float GetTowerKillRewardMod(const Tower* tower) const;
    [[nodiscard]] int32_t GetNumTowersPlaced() const { return static_cast<int32_t>(towers.size()); }
    [[nodiscard]] int32_t GetNumTowersOfType(TowerType type) const;
    [[nodiscard]] int32_t GetNumTowersPlaced(TowerType type) const { return GetNumTowersOfType(type); }
    [[nodiscard]] float GetTotalTowerDPS() const;

    void Update(float battleDeltaTime, float deltaTime, bool fastForwardMode);

    void SilenceTowerSounds();
    void PauseTowerAnimations();
    void SetupTowers();
    // Schedules a free supercharge on every tower, the i-th (from 1) after delay + i × 0.1 s.
    void SuperchargeAllTowers(float delay, float superchargeTime);
    void StunTowersInRange(Vec2 position, float range, float duration) override;
    // Takes every tower off its spot and back to the pool, paying nothing (developer tools).
    void ClearTowers();

    [[nodiscard]] const std::vector<std::unique_ptr<Tower>>& Towers() const { return towers; }
    // Whether the pointer is one of the standing towers (never dereferences it).
    [[nodiscard]] bool Owns(const Tower* tower) const;
    [[nodiscard]] TowerFactory& Factory() { return factory_; }

private:
    std::vector<std::unique_ptr<Tower>>::iterator Find(const Tower* tower);
    void PlaySound(const char* slot) const;

    std::vector<std::unique_ptr<Tower>> towers;
    EnemiesController* enemiesController = nullptr;
    IBulletsController* bulletsController = nullptr;
    TowerSpotManager* towerSpotManager = nullptr;
    ITowersFeedback* feedback_ = nullptr;
    Random* random_ = nullptr;
    TowerFactory factory_;
};

}  // namespace ok
