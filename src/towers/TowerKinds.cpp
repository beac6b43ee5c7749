/*
 * Keeps one constant row per tower kind and answers lookups into that table by TowerType. Each row
 * that can be built holds a function pointer that wraps a view in the kind's Tower; the templates
 * below generate these functions so that they share one signature. A row is found by using the
 * enum value as its index, so the row order is checked at compile time, and the list of buildable
 * kinds is derived from the same table. A lookup outside the table yields a fallback row, so
 * callers always get a valid reference.
 */
#include "towers/TowerKinds.h"

#include <array>
#include <cstddef>
#include <type_traits>

#include "towers/Tower.h"
#include "towers/kinds/CakeTower.h"
#include "towers/kinds/CatapultTower.h"
#include "towers/kinds/DonutLauncher.h"
#include "towers/kinds/MapleTower.h"
#include "towers/kinds/MixerTower.h"
#include "towers/kinds/RollingPinLauncherTower.h"
#include "towers/kinds/ScaleTower.h"
#include "towers/kinds/SteamBlasterTower.h"
#include "towers/kinds/ToasterTower.h"

namespace ok {
namespace {

// The kind's class around a view; kinds that fire nothing take no bullets controller.
template <class Kind>
std::unique_ptr<Tower> Make(TowerView& view, IBulletsController& bullets, ITowersController& towers) {
    // The choice is made at compile time and the branch not taken is never instantiated, so a kind
    // that lacks the three-argument constructor still compiles. A kind offering both constructors
    // gets the one with bullets.
    if constexpr (std::is_constructible_v<Kind, TowerView&, IBulletsController&, ITowersController&>) {
        return std::make_unique<Kind>(view, bullets, towers);
    } else {
        return std::make_unique<Kind>(view, towers);
    }
}

// The plain projectile kinds use Tower as it is.
template <TowerType Type>
std::unique_ptr<Tower> MakePlain(TowerView& view, IBulletsController&, ITowersController&) {
    // One class serves several kinds here, so the type must reach the constructor. It travels as a
    // template argument because a plain function pointer cannot carry captured data.
    return std::make_unique<Tower>(Type, view);
}

using enum TowerFamily;
using B = BulletType;
using T = TowerType;

// Values follow TowerKind's field order, so the three strings before the factory are fire, loop
// and strike sound, and {} means none: Mixer has only a loop sound, Cake only a strike sound. The
// retired row stays in place so that the kinds after it keep their index. Its factory is null, so
// create must be checked before it is called.
constexpr std::array<TowerKind, kTowerTypeCount> kTowerKinds{{
    {T::CookieJar, "CookieJar", "chip", "CookieJar", "tower/CookieJar", 10, Plain, B::Cookie,
     "ChipCannonFireAdvanced", {}, {}, &MakePlain<T::CookieJar>},
    {T::Catapult, "Catapult", "catapult", "Catapult", "tower/Catapult", 10, Animated, B::IceCream,
     "CatapultFireAdvanced", {}, {}, &Make<CatapultTower>},
    {T::RollingPinLauncher, "RollingPinLauncher", "pin_launcher", "RollingPinLauncher", "tower/RollingPinLauncher", 10,
     Animated, B::RollingPin, "RollingPinFireAdvanced", {}, {}, &Make<RollingPinLauncherTower>},
    {T::Mixer, "Mixer", "mixer", "Mixer", "tower/Mixer", 10, Area, B::Cookie, {}, "MixerFireAdvanced", {},
     &Make<MixerTower>},
    {T::IcingGun, "IcingGun", "icing_gun", "IcingGun", "tower/IcingGun", 10, Plain, B::RadioactiveGoo,
     "IcingGunFireAdvanced", {}, {}, &MakePlain<T::IcingGun>},
    // Its bullet is the toast's only by inheritance: it blasts steam and fires nothing.
    {T::SteamBlaster, "SteamBlaster", "steam_blaster", "SteamBlaster", "tower/SteamBlaster", 10, Area, B::Toast, {},
     "SteamBlasterAdvanced", {}, &Make<SteamBlasterTower>},
    {T::FastForward_Deprecated, "FastForward_Deprecated", "fast_forward", {}, {}, 0, Retired, B::Cookie, {}, {}, {},
     nullptr},
    {T::Scale, "Scale", "scale", "Scale", "tower/Scale", 10, Area, B::Cookie, "ScaleFireAdvanced", {},
     "ScaleFireShockwave", &Make<ScaleTower>},
    {T::Toaster, "Toaster", "toaster", "Toaster", "tower/Toaster", 10, Animated, B::Toast, "ToasterFireAdvanced", {},
     {}, &Make<ToasterTower>},
    {T::DonutLauncher, "DonutLauncher", "donut_launcher", "DonutLauncher", "tower/DonutLauncher", 5, Bouncing,
     B::Donut, "DonutFireAdvanced", {}, {}, &Make<DonutLauncher>},
    {T::Cake, "Cake", "cake", "Cake", "tower/Cake", 10, Area, B::Cookie, {}, {}, "NuclearCakeAdvanced",
     &Make<CakeTower>},
    {T::Gatling, "Gatling", "gatling", "Gatling", "tower/Gatling", 5, Plain, B::Gatling, "SprinkleGatlingAdvanced",
     {}, {}, &MakePlain<T::Gatling>},
    // The mortar shares the catapult's throw.
    {T::Maple, "Maple", "maple", "Maple", "tower/Maple", 5, Animated, B::Maple, "CatapultFireAdvanced", {}, {},
     &Make<MapleTower>},
}};

constexpr bool InOrder() {
    for (std::size_t i = 0; i < kTowerTypeCount; ++i) {
        // A forgotten row is caught as well as a swapped one: the array would be filled up with
        // zeroed rows at the end, whose type value 0 does not match their position.
        if (static_cast<std::size_t>(kTowerKinds[i].type) != i) return false;
    }
    return true;
}
static_assert(InOrder(), "each tower kind's row sits at its TowerType value");

// Runs at compile time because the result is the size of kBuildable: 13 rows less one retired give
// 12.
constexpr std::size_t CountBuildable() {
    std::size_t count = 0;
    for (const TowerKind& kind : kTowerKinds) count += kind.Retired() ? 0 : 1;
    return count;
}

constexpr std::array<TowerType, CountBuildable()> kBuildable = [] {
    std::array<TowerType, CountBuildable()> types{};
    std::size_t next = 0;
    for (const TowerKind& kind : kTowerKinds) {
        // Uses the same test as CountBuildable, so next ends exactly at the array's size. Skipping
        // the retired row closes the gap: Scale is row 7 of the table but entry 6 here, so a
        // position in this list is not a TowerType value.
        if (!kind.Retired()) types[next++] = kind.type;
    }
    return types;
}();

// What an unknown value stands for: no names, no views, and what a tower of no kind fired.
constexpr TowerKind kUnknown{T::FastForward_Deprecated, {}, {}, {}, {}, 0, Retired, B::Cookie,
                             "ChipCannonFireAdvanced", {}, {}, nullptr};

}  // namespace

std::span<const TowerKind> TowerKinds() { return kTowerKinds; }

std::span<const TowerType> BuildableTowerTypes() { return kBuildable; }

const TowerKind& TowerKindOf(TowerType type) {
    // A negative value turns into a huge index in the unsigned cast, so the single upper bound
    // check covers both ends.
    const auto index = static_cast<std::size_t>(type);
    return index < kTowerKinds.size() ? kTowerKinds[index] : kUnknown;
}

}  // namespace ok
