/*
 * Collects the spots under one parent, forwards their clicks as a single event and applies the
 * wave rule to them. Init must come first, since the other methods work on the list it fills;
 * before that they find no spots. The spots are held as plain pointers owned by the scene, so they
 * must outlive every call that walks the list.
 */
#include "towers/TowerSpotManager.h"

#include "engine/Clickable.h"
#include "engine/GameObject.h"
#include "towers/TowerSpot.h"

namespace ok {

TowerSpotManager::~TowerSpotManager() {
    // Spots outlive the manager when the battle goes before its scene: drop our handlers.
    for (const Subscription& s : subscriptions_)
        if (Clickable* clickable = s.clickable.Get()) clickable->OnClicked.Remove(s.id);
}

void TowerSpotManager::Init(GameObject& towerSpotsParent) {
    // A second call would add each spot and its click handler again.
    if (initialized_) return;
    initialized_ = true;
    towerSpots_.reserve(towerSpotsParent.ChildCount());
    for (const auto& child : towerSpotsParent.Children()) {
        TowerSpot* spot = child->GetComponent<TowerSpot>();
        if (spot == nullptr) continue;
        // Counts spots found so far, not children: if the second child has no TowerSpot, the third
        // gets id 1.
        spot->Id = static_cast<int32_t>(towerSpots_.size());
        spot->Setup();
        towerSpots_.push_back(spot);
        if (Clickable* clickable = child->GetComponent<Clickable>()) {
            // The handler captures this manager, so its id is kept for the destructor to remove
            // it. The Ref lets the destructor tell whether the Clickable still exists.
            const int id = clickable->OnClicked.Add([this, spot](GameObject&) { OnTowerSpotClicked.Invoke(spot); });
            subscriptions_.push_back({Ref<Clickable>(clickable), id});
        }
    }
    for (TowerSpot* spot : towerSpots_) {
        // Depends on the Id given above, because the unlock wave is looked up by it.
        if (spot->unlocksAtLevel() <= 0)
            spot->UnlockTowerSpot();
        else
            spot->LockTowerSpot();
    }
}

void TowerSpotManager::UnlockTowerSpotsUpToWave(int wavenum, bool lockAboveWave) {
    for (TowerSpot* spot : towerSpots_) {
        // Suited to jumping to a wave, since earlier openings are included. Without lockAboveWave,
        // later spots keep whatever state they have.
        if (spot->unlocksAtLevel() <= wavenum)
            spot->UnlockTowerSpot();
        else if (lockAboveWave)
            spot->LockTowerSpot();
    }
}

bool TowerSpotManager::UnlockTowerSpots(int wavenum) {
    bool any = false;
    for (TowerSpot* spot : towerSpots_) {
        // The match is exact, so this has to be called for each wave in turn: going from 5 to 7
        // leaves a spot of wave 6 locked. Spots already open do not count towards the result.
        if (spot->Locked && spot->unlocksAtLevel() == wavenum) {
            spot->UnlockTowerSpot();
            any = true;
        }
    }
    return any;
}

void TowerSpotManager::UnlockAll() {
    for (TowerSpot* spot : towerSpots_) spot->UnlockTowerSpot();
}

TowerSpot* TowerSpotManager::FindTowerSpotByTower(const Tower* tower) const {
    // Without this check null would match the first empty spot.
    if (tower == nullptr) return nullptr;
    for (TowerSpot* spot : towerSpots_)
        if (spot->GetTower() == tower) return spot;
    return nullptr;
}

TowerSpot* TowerSpotManager::GetTowerSpotById(int id) const {
    for (TowerSpot* spot : towerSpots_)
        if (spot->Id == id) return spot;
    return nullptr;
}

void TowerSpotManager::Update(double time) {
    canPulse = false;
    for (TowerSpot* spot : towerSpots_) {
        spot->UpdatePulse(time);
        // UpdatePulse runs as its own statement above, so the short-circuit here cannot skip a
        // spot's animation.
        canPulse = canPulse || spot->canPulse;
    }
}

std::vector<RewardsManager::SpotOpening> TowerSpotManager::Openings(int worldIndex) const {
    std::vector<RewardsManager::SpotOpening> openings;
    openings.reserve(towerSpots_.size());
    for (const TowerSpot* spot : towerSpots_) {
        // Asks the rule with the given world, which need not be the one being played, so
        // unlocksAtLevel would not do here.
        if (spot != nullptr) openings.push_back({spot->Id, TowerSpot::GetTowerSpotUnlockWave(worldIndex, spot->Id)});
    }
    return openings;
}

}  // namespace ok
