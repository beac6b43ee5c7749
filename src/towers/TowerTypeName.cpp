#include "towers/TowerTypeName.h"

#include <array>

namespace ok {

std::string_view TowerTypeName(TowerType type) {
    static constexpr std::array<std::string_view, kTowerTypeCount> kNames{
        "CookieJar", "Catapult", "RollingPinLauncher", "Mixer",         "IcingGun", "SteamBlaster", "FastForward_Deprecated",
        "Scale",     "Toaster",  "DonutLauncher",      "Cake",          "Gatling",  "Maple",
    };
    const auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

}  // namespace ok
