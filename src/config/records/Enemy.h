#pragma once
#include <cstdint>
#include <string>

#include "config/Types.h"

namespace ok::GameConfig {

// One enemy kind. Its position in the enemies table is its EnemyType value.
struct Enemy {
    std::string type_name;
    EnemyType type = EnemyType::Devil;  // derived from type_name after loading
    std::string name;
    float speed = 0;
    float health = 0;
    std::uint64_t reward = 0;
    float health_scale = 0;
    float reward_scale = 0;
};

}  // namespace ok::GameConfig
