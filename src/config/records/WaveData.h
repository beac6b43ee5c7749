#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "config/records/WaveEnemyData.h"

namespace ok::GameConfig {

// One entry of a world's wave list: a keyframe (a whole wave) or a modifier of one wave.
struct WaveData {
    enum class BlendMode : std::int32_t {
        Keyframe = 0,  // a complete wave; the waves between two keyframes are interpolated
        Add = 1,       // its groups are appended to the wave the keyframes give for `number`
        Override = 2,  // it replaces the wave for `number` entirely
    };

    std::int32_t number = 0;    // zero-based wave index
    std::int32_t duration = 0;  // seconds; the groups' start and end are fractions of it
    std::string blend_mode_name;
    BlendMode blend_mode = BlendMode::Keyframe;  // derived
    std::vector<WaveEnemyData> enemies;
};

}  // namespace ok::GameConfig
