#pragma once
// One reward of a reward tile: a drone panel's chest, a daily challenge's prize, a login-streak day.
#include <cstdint>

#include "config/Types.h"

namespace ok {

enum class DailyRewardItemStatus : int { Collected = 0, Unavailable = 1, Current = 2 };

struct DailyRewardItem {
    ItemType itemType = ItemType::HardCurrency;
    std::int32_t subType = 0;  // a ChestType for chests, a TowerType for towers, else 0
    std::uint64_t amount = 0;
    std::int32_t day = 0;

    bool operator==(const DailyRewardItem&) const = default;
};

}  // namespace ok
