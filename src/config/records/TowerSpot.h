#pragma once
#include <cstdint>

namespace ok::GameConfig {

// When one tower spot of a world's scene opens. A spot without an entry is open from the start.
struct TowerSpot {
    std::int32_t id = 0;
    std::int32_t wave_unlock = 0;  // one-based wave number; 0 or less: open from the start
};

}  // namespace ok::GameConfig
