/*
 * Keeps one unlocked flag per tower kind and decides whether a locked kind can be opened by puzzle
 * pieces or by hard currency. Both ways check first, then set the flag through UnlockTower and
 * save at once. The list is indexed by the kind's number, so an index from outside passes Valid
 * before it is used.
 */
#include "towers/TowerUnlocksManager.h"

#include "cards/CardsManager.h"
#include "cards/CurrencyCardType.h"
#include "economy/Wallet.h"
#include "persistence/PersistentDataManager.h"
#include "towers/TowerProps.h"

namespace ok {

void TowerUnlocksManager::Reset() {
    towerUnlockData_.assign(TowerCount, {});
    // Each slot holds the kind whose number is its index. The lookups rely on this, as they never
    // search by Type.
    for (int i = 0; i < TowerCount; ++i) towerUnlockData_[i] = {static_cast<TowerType>(i), i == 0};
}

void TowerUnlocksManager::Load() {
    // Reset comes first, so a missing record leaves the defaults and a kind without an entry keeps
    // its own.
    Reset();
    std::optional<TowerTypeDataV1> data = PersistentDataManager::Get().LoadTowerType();
    if (!data) return;
    for (const TowerTypeDataV1::TowerUnlock& entry : data->towerunlocks) {
        const int index = static_cast<int>(entry.tower_type);
        if (Valid(index)) towerUnlockData_[index].Unlocked = entry.unlocked;
    }
}

void TowerUnlocksManager::Save() const {
    TowerTypeDataV1 record;
    for (const TowerUnlockData& entry : towerUnlockData_)
        if (entry.Unlocked) record.towerunlocks.push_back({entry.Type, true});
    PersistentDataManager::Get().SaveTowerType(record);
}

bool TowerUnlocksManager::IsTowerUnlocked(int towerIndex) const {
    return Valid(towerIndex) && towerUnlockData_[towerIndex].Unlocked;
}

void TowerUnlocksManager::UnlockTower(int towerIndex, bool save) {
    if (!Valid(towerIndex)) return;
    towerUnlockData_[towerIndex].Unlocked = true;
    if (save) Save();
}

bool TowerUnlocksManager::IsTowerBuyable(TowerType kind) const {
    return TowerProps::GetTowerUnlockPuzzlePieces(kind) <= 0 || IsTowerUnlocked(static_cast<int>(kind));
}

bool TowerUnlocksManager::NeedsUnlock(TowerType kind) const {
    // Valid is tested first, so an out-of-range kind needs no unlock and both CanUnlock checks
    // refuse it.
    return Valid(static_cast<int>(kind)) && !IsTowerBuyable(kind);
}

bool TowerUnlocksManager::CanUnlockWithPieces(TowerType kind) const {
    if (!NeedsUnlock(kind)) return false;
    const int32_t pieces = CardsManager::Get().GetCardCount(CurrencyCardType::Puzzle(kind));
    return pieces >= TowerProps::GetTowerUnlockPuzzlePieces(kind);
}

bool TowerUnlocksManager::CanUnlockWithHardCurrency(TowerType kind) const {
    if (!NeedsUnlock(kind)) return false;
    // Stays signed until it is known to be above zero; a negative price cast to uint64_t would
    // become huge.
    const int32_t price = TowerProps::GetTowerUnlockRainbowCookies(kind);
    // A kind without a hard-currency price cannot be bought free this way.
    return price > 0 && Wallet::CanPay(Currency::Hard, static_cast<uint64_t>(price));
}

bool TowerUnlocksManager::UnlockWithPieces(TowerType kind) {
    if (!CanUnlockWithPieces(kind)) return false;
    UnlockTower(static_cast<int>(kind), true);
    return true;
}

bool TowerUnlocksManager::UnlockWithHardCurrency(TowerType kind) {
    // Pay runs only once the check has passed, and the unlock only once Pay has succeeded, so a
    // refused payment unlocks nothing.
    if (!CanUnlockWithHardCurrency(kind) ||
        !Wallet::Pay(Currency::Hard, static_cast<uint64_t>(TowerProps::GetTowerUnlockRainbowCookies(kind)))) {
        return false;
    }
    UnlockTower(static_cast<int>(kind), true);
    return true;
}

}  // namespace ok
