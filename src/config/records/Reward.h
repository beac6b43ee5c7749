#pragma once
#include <cstdint>
#include <string>

#include "config/Types.h"

namespace ok::GameConfig {

// An item handed out when a world reaches a wave.
struct Reward {
    std::int32_t wave_unlock = 0;  // one-based: the reward's wave index is wave_unlock - 1
    std::string type_name;
    ItemType type = ItemType::Tower;  // derived
    std::string sub_type_name;
    std::int32_t sub_type = 0;  // derived: a TowerType for towers, a ChestType for chests, else 0
    std::uint64_t amount = 0;
};

}  // namespace ok::GameConfig
