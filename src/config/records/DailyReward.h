#pragma once
#include <cstdint>
#include <string>

#include "config/Types.h"

namespace ok::GameConfig {

// One login-streak reward; the streak reads the table by position, not by `day`.
struct DailyReward {
    std::string type_name;
    ItemType type = ItemType::Tower;  // derived
    std::string sub_type_name;
    std::int32_t sub_type = 0;  // derived: a TowerType for towers, a ChestType for chests, else 0
    std::uint64_t amount = 0;
    std::int32_t day = 0;
};

}  // namespace ok::GameConfig
