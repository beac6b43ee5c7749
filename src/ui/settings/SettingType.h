#pragma once
// The player's four switches.
#include <cstdint>

namespace ok {

enum class SettingType : int32_t {
    MusicSetting = 0,
    SoundSetting = 1,
    GraphicsSetting = 2,
    SixtyFPSSetting = 3,
};

}  // namespace ok
