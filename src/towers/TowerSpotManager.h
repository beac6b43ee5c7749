#pragma once
// The tower spots of the world being played: numbers them, routes taps on them and opens or
// closes them by wave.
#include <cstdint>
#include <vector>

#include "economy/rewards/RewardsManager.h"
#include "engine/Event.h"
#include "engine/ObjectRef.h"

namespace ok {

class Clickable;
class GameObject;
class Tower;
class TowerSpot;

class TowerSpotManager {
public:
    TowerSpotManager() = default;
    ~TowerSpotManager();
    TowerSpotManager(const TowerSpotManager&) = delete;
    TowerSpotManager& operator=(const TowerSpotManager&) = delete;

    Event<TowerSpot*> OnTowerSpotClicked;

    // Once: the TowerSpot components of the parent's direct children, in child order, get the
    // ids 0, 1, ...; a tap on one raises OnTowerSpotClicked; spots opening at wave 0 or before
    // are open, the others locked.
    void Init(GameObject& towerSpotsParent);
    bool Initialized() const { return initialized_; }

    // Opens every spot whose unlock wave ≤ wavenum; locks the others when lockAboveWave is set.
    void UnlockTowerSpotsUpToWave(int wavenum, bool lockAboveWave);
    // Opens the locked spots whose unlock wave is exactly wavenum; true when one opened.
    bool UnlockTowerSpots(int wavenum);
    // Developer tools.
    void UnlockAll();

    TowerSpot* FindTowerSpotByTower(const Tower* tower) const;
    TowerSpot* GetTowerSpotById(int id) const;
    const std::vector<TowerSpot*>& GetTowerSpots() const { return towerSpots_; }
    // Each spot and the wave it opens at in the given world, for the rewards to announce.
    [[nodiscard]] std::vector<RewardsManager::SpotOpening> Openings(int worldIndex) const;

    // Once per frame with the engine time in seconds: the tutorial's pulse of empty spots.
    void Update(double time);

    bool canPulse = false;

private:
    struct Subscription {
        Ref<Clickable> clickable;
        int id = 0;
    };

    bool initialized_ = false;
    std::vector<TowerSpot*> towerSpots_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace ok
