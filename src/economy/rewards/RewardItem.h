#pragma once
// One wave reward of the world being played. A configured reward belongs to wave number
// WaveIndex() + 1 (its wave_unlock); chests and hard currency wait on the progress bar to be
// claimed by hand, every other item is announced and counted by the wave reached.
#include <cstdint>

#include "config/Types.h"

namespace ok {

class RewardItem {
public:
    RewardItem() = default;
    RewardItem(ItemType type, int subType, int waveIndex, uint64_t amount);

    [[nodiscard]] ItemType GetItemType() const { return itemType_; }
    [[nodiscard]] int SubType() const { return subType_; }
    [[nodiscard]] int WaveIndex() const { return waveIndex_; }
    [[nodiscard]] uint64_t Amount() const { return amount_; }
    [[nodiscard]] bool ManualClaim() const { return manualClaim_; }

    [[nodiscard]] RewardItem Clone() const { return *this; }
    [[nodiscard]] RewardItem CloneUpdatedWaveIndex(int waveIndex) const;

    // Chests and hard currency are claimed from the progress bar.
    [[nodiscard]] static constexpr bool IsManualClaimType(ItemType type) {
        return type == ItemType::Chest || type == ItemType::HardCurrency;
    }

    bool operator==(const RewardItem&) const = default;

private:
    ItemType itemType_ = ItemType::Tower;
    int subType_ = 0;
    int waveIndex_ = 0;
    uint64_t amount_ = 0;
    bool manualClaim_ = false;
};

}  // namespace ok
