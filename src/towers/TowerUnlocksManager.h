#pragma once
// Which tower kinds the player may buy at all. Global across worlds, saved as "towers".
#include <cstdint>
#include <vector>

#include "config/Types.h"

namespace ok {

class TowerUnlocksManager {
public:
    static constexpr int32_t TowerCount = kTowerTypeCount;

    struct TowerUnlockData {
        TowerType Type = TowerType::CookieJar;
        bool Unlocked = false;
    };

    TowerUnlocksManager() { Reset(); }

    // Defaults, then the saved entries (which may also lock a kind); unknown kinds are skipped.
    void Load();
    // One entry per unlocked kind, in TowerType order.
    void Save() const;
    // Only the cookie jar unlocked.
    void Reset();

    bool IsTowerUnlocked(int towerIndex) const;
    void UnlockTower(int towerIndex, bool save);

    // --- The rules the buy panel applies ---
    // A kind with no piece requirement is always buyable; the others once unlocked.
    bool IsTowerBuyable(TowerType kind) const;
    // Still locked and actually gated by pieces.
    bool NeedsUnlock(TowerType kind) const;
    // Owns at least the kind's pieces_unlock puzzle pieces (pieces are kept).
    bool CanUnlockWithPieces(TowerType kind) const;
    // The rainbow cookies a purchase may spend (the wallet's rule) cover the kind's rc_unlock.
    bool CanUnlockWithHardCurrency(TowerType kind) const;
    // Each unlocks and saves at once when allowed, and says whether it did. The hard-currency
    // way takes rc_unlock through CoinsManager.
    bool UnlockWithPieces(TowerType kind);
    bool UnlockWithHardCurrency(TowerType kind);

    const std::vector<TowerUnlockData>& Data() const { return towerUnlockData_; }

private:
    static bool Valid(int towerIndex) { return towerIndex >= 0 && towerIndex < TowerCount; }

    std::vector<TowerUnlockData> towerUnlockData_;
};

}  // namespace ok
