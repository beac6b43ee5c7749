#include "bullets/BulletTypeName.h"

#include <array>

namespace ok {

std::string_view BulletTypeName(BulletType type) {
    static constexpr std::array<std::string_view, kBulletTypeCount> kNames{
        "Cookie", "IceCream", "RollingPin", "RadioactiveGoo", "Toast",    "RubberDuck", "FryingPan", "FlourSack", "Pan01",
        "Pot00",  "Pot01",    "Sink",       "Meteor00",       "Meteor01", "Donut",      "Gatling",   "Maple",
    };
    const auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

}  // namespace ok
