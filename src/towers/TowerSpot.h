#pragma once
// One place beside the path where a tower can stand. Lives on an object made from the
// "TowerSpot" template (base sprite, Clickable, children "TowerLocation", "LockedLevelText" and
// "LockedSprite"); its number in the world is given by TowerSpotManager.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "towers/TowerHandle.h"

namespace ok {

class GameObject;
class Sprite;
class Text;
class Tower;

class TowerSpot final : public Component {
public:
    // Game-wide facts the spots read, held by the game session; none means "not known here"
    // and gives the stated default.
    using Query = bool (*)();
    // The tutorial asks the player to tap an empty spot (its first state). Default: false.
    static Query& isTutorialStart();
    // The player has ever placed a tower (the statistics' first-tower date). Default: true, so
    // locked spots stay visible with their labels.
    static Query& hasPlacedFirstTower();

    // Colour and sprite of a locked spot when the template has no "LockedSprite" child.
    static constexpr const char* kDefaultLockedSpriteId = "world/SpotLocked";
    static constexpr float kPulseFrequency = 8.0f;

    int32_t Id = 0;
    bool Locked = false;
    bool canPulse = false;

    // The 1-based wave at which this spot opens in the world being played (0: open at once).
    int32_t unlocksAtLevel() const;
    // The rule itself: spots 2 and 3 open at wave 2 during the tutorial's first state; otherwise
    // the first tower_spots entry with this id in the world's balance; 0 without one.
    static int32_t GetTowerSpotUnlockWave(int worldIndex, int towerSpotId);

    void SetTower(Tower* tower);
    void ClearTower();
    bool IsAvailable() const { return GetTower() == nullptr; }
    // The standing tower; none once it was sold or destroyed.
    Tower* GetTower() const { return tower_.Get(); }

    // Where a tower on this spot stands, in world coordinates.
    Vec2 GetTowerLocation() const;
    void SetTowerLocation(Vec2 worldPosition);

    void LockTowerSpot();
    void UnlockTowerSpot();

    // Once per frame with the engine time in seconds.
    void UpdatePulse(double time);

    // The local scale the pulse swings around (taken when the spot is first set up).
    Vec3 startingScale() const { return startingScale_; }
    Sprite* baseSprite() const;
    Text* lockedLevelText() const;
    // Called by the manager when it takes the spot; safe to call again.
    void Setup();

private:
    void ApplyBaseImage();
    bool IsFirstTowerPlaced() const {
        const Query placed = hasPlacedFirstTower();
        return placed == nullptr || placed();
    }

    TowerHandle tower_;
    bool setUp_ = false;
    Vec3 startingScale_ = Vec3::One();
    std::string unlockedSpriteId_;
    Color unlockedColor_ = Color::White();
    std::string lockedSpriteId_ = kDefaultLockedSpriteId;
    Color lockedColor_ = Color::White();
};

}  // namespace ok
