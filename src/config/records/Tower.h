#pragma once
#include <cstdint>
#include <string>

#include "config/Types.h"

namespace ok::GameConfig {

// One tower kind. Its position in the towers table is its TowerType value.
struct Tower {
    std::string type_name;
    TowerType type = TowerType::CookieJar;  // derived from type_name after loading
    std::string name;
    std::string description;
    std::uint64_t price = 0;
    float range = 0;
    float damage = 0;
    float reload = 0;
    float bullet_speed = 0;
    float damage_scale = 0;
    float price_scale = 0;
    std::int32_t hit_limit = 0;
    float duration = 0;
    std::int32_t world_unlock = 0;
    std::int32_t wave_unlock = 0;
    std::int32_t max_number = 0;
    std::int32_t pieces_unlock = 0;
    std::int32_t rc_unlock = 0;
    float splash = 0;
};

}  // namespace ok::GameConfig
