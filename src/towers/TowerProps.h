#pragma once
// The numbers a tower plays with: the balance document's tower table in force, combined with the
// player's cards. Every conversion of a price to an integer saturates, so no level, price or
// card modifier can wrap a cost to zero or below.
#include <cstdint>
#include <string_view>

#include "config/Types.h"
#include "config/records/Tower.h"

namespace ok {

class Tower;

class TowerProps {
public:
    // towers[type]; an all-zero entry when no document is loaded or the table lacks the kind.
    [[nodiscard]] static const GameConfig::Tower& GetTower(TowerType type);

    // damage + damage_scale × (level − 1).
    [[nodiscard]] static float Damage(TowerType type, int level);
    // reload × the world's Shootout card; the level does not change it.
    [[nodiscard]] static float Reload(TowerType type, int level);
    // Damage ÷ Reload; 0 for a kind that does not reload.
    [[nodiscard]] static float DPS(TowerType type, int level);
    [[nodiscard]] static float Range(TowerType type) { return GetTower(type).range; }
    [[nodiscard]] static float Range(const Tower& tower);
    [[nodiscard]] static float Speed(TowerType type) { return GetTower(type).bullet_speed; }
    [[nodiscard]] static float Splash(TowerType type, int /*level*/) { return GetTower(type).splash; }
    [[nodiscard]] static float Duration(const Tower& tower);
    [[nodiscard]] static int32_t HitLimit(const Tower& tower);
    [[nodiscard]] static int32_t HitLimit(TowerType type) { return GetTower(type).hit_limit; }
    [[nodiscard]] static int32_t MaxNumber(TowerType type) { return GetTower(type).max_number; }
    [[nodiscard]] static uint64_t Price(TowerType type) { return GetTower(type).price; }
    [[nodiscard]] static std::string_view Name(TowerType type) { return GetTower(type).name; }
    [[nodiscard]] static std::string_view Description(TowerType type) { return GetTower(type).description; }

    // The price of the next level before the tower card (free levels come from NestEgg).
    [[nodiscard]] static int32_t UpgradePrice(const Tower& tower);
    // What selling gives back: the whole total cost, or enough to leave the player with 50
    // cookies when this is their only tower and they are nearly broke.
    [[nodiscard]] static uint64_t SellPrice(const Tower& tower, int numTowersPlaced);

    [[nodiscard]] static int32_t GetTowerUnlockWorldIndex(TowerType type) { return GetTower(type).world_unlock - 1; }
    [[nodiscard]] static int32_t GetTowerUnlockPuzzlePieces(TowerType type) { return GetTower(type).pieces_unlock; }
    [[nodiscard]] static int32_t GetTowerUnlockRainbowCookies(TowerType type) { return GetTower(type).rc_unlock; }
    // The 1-based wave at which a spot opens (the tower spots' own rule).
    [[nodiscard]] static int32_t GetTowerSpotUnlockWave(int worldIndex, int towerSpotId);

    // The balance a lone tower's sale tops the player up to.
    static constexpr uint64_t kSellFloor = 50;
};

}  // namespace ok
