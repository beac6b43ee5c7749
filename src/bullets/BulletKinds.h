#pragma once
// One row per bullet kind: its template, its pool, how it flies, what it does when it arrives
// or lands, how it looks when it leaves, and the art the front end draws for it.
//
// A new bullet kind is a BulletType value (config/Types.h), one row here, its template in
// assets/tools/make_templates.py and its art in frontend/sdl/ArtBullets.cpp; a flight or hit rule
// that no row has yet is a new enumerator and its case in BulletsController. The kinds' table
// test (tests/towers/kinds/KindTablesTest.cpp) checks that the row, the templates and the art
// agree.
#include <array>
#include <cstddef>
#include <string_view>

#include "config/Types.h"

namespace ok {

class Bullet;
class EnemiesController;
class IBulletLogic;
class ITowersController;

enum class BulletFlight : int32_t {
    Straight,  // to the end of its course, hitting every enemy it touches up to its hit limit
    Homing,    // to its target, hitting on arrival
    Arc,       // lobbed to where the target will be, splashing where it lands
    Waypoint,  // held until released, straight to its waypoint, then homing (a new target if the old one died)
    Own,       // its logic flies it (the donut's bounces)
};

enum class BulletArrival : int32_t { None, Damage, DamageOverTime };

// How a bullet is turned as it leaves; a bullet that faces its target keeps facing it.
enum class BulletTurn : int32_t { None, Random, FaceTarget, AcrossAim };

// The stun a kind's landing applies to each enemy it splashes (0 seconds: none). An enemy
// cannot be stunned again for `resist` seconds afterwards, a boss for `bossResist`.
struct BulletStun {
    float seconds = 0.0f;
    float resist = 0.0f;
    float bossResist = 0.0f;
};

struct BulletKind {
    // The kind's own flight rule, taken from the bullet and started; none for the others.
    using LogicFactory = IBulletLogic* (*)(Bullet& bullet, EnemiesController& enemies, ITowersController* towers);

    BulletType type;
    std::string_view name;          // code name
    std::string_view templateName;  // in the template group "bullets"
    std::string_view artId;         // what the front end draws
    int poolSize;                   // bullets made when the battle is built; 0: the battle never fires it
    BulletFlight flight;
    BulletArrival arrival = BulletArrival::None;
    float arrivalSeconds = 0.0f;  // how long a damage over time lasts
    std::string_view landingEffect = {};  // effect template played where an arc bullet lands
    std::string_view landingSound = {};
    BulletStun stun = {};
    BulletTurn turn = BulletTurn::None;
    float spinMin = 0.0f;  // degrees per second, drawn from [spinMin, spinMax] when they differ
    float spinMax = 0.0f;
    bool wobbles = false;  // starts its wobble at a random phase
    bool variants = false;  // shows one of its template's variants, at random
    LogicFactory logic = nullptr;

    [[nodiscard]] constexpr bool Pooled() const { return poolSize > 0; }
};

// The donut's bounce rule (DonutBullet), taken from the bullet itself so nothing is allocated.
IBulletLogic* StartDonutBounce(Bullet& bullet, EnemiesController& enemies, ITowersController* towers);

namespace bullet_kinds {
constexpr BulletStun kMapleStun{2.0f, 2.0f, 6.0f};
constexpr std::string_view kLandingSound = "CatapultHitAdvanced";
// The things that fall on the kitchen; no tower fires them.
constexpr BulletKind Prop(BulletType type, std::string_view name, std::string_view artId) {
    return {.type = type, .name = name, .templateName = name, .artId = artId, .poolSize = 0,
            .flight = BulletFlight::Homing};
}
}  // namespace bullet_kinds

inline constexpr std::array<BulletKind, kBulletTypeCount> kBulletKinds{{
    {.type = BulletType::Cookie, .name = "Cookie", .templateName = "Cookie", .artId = "bullet/Cookie",
     .poolSize = 100, .flight = BulletFlight::Straight, .turn = BulletTurn::Random},
    {.type = BulletType::IceCream, .name = "IceCream", .templateName = "IceCream", .artId = "bullet/IceCream",
     .poolSize = 20, .flight = BulletFlight::Arc, .landingEffect = "IceCreamSplash",
     .landingSound = bullet_kinds::kLandingSound, .spinMin = -500.0f, .spinMax = 500.0f},
    {.type = BulletType::RollingPin, .name = "RollingPin", .templateName = "RollingPin", .artId = "bullet/RollingPin",
     .poolSize = 20, .flight = BulletFlight::Straight, .spinMin = -1000.0f, .spinMax = -1000.0f, .wobbles = true},
    {.type = BulletType::RadioactiveGoo, .name = "RadioactiveGoo", .templateName = "RadioactiveGoo",
     .artId = "bullet/RadioactiveGoo", .poolSize = 20, .flight = BulletFlight::Homing,
     .arrival = BulletArrival::DamageOverTime, .arrivalSeconds = 5.0f, .turn = BulletTurn::FaceTarget},
    {.type = BulletType::Toast, .name = "Toast", .templateName = "Toast", .artId = "bullet/Toast", .poolSize = 20,
     .flight = BulletFlight::Waypoint, .arrival = BulletArrival::Damage},
    bullet_kinds::Prop(BulletType::RubberDuck, "RubberDuck", "bullet/RubberDuck"),
    bullet_kinds::Prop(BulletType::FryingPan, "FryingPan", "bullet/FryingPan"),
    bullet_kinds::Prop(BulletType::FlourSack, "FlourSack", "bullet/FlourSack"),
    bullet_kinds::Prop(BulletType::Pan01, "Pan01", "bullet/Pan01"),
    bullet_kinds::Prop(BulletType::Pot00, "Pot00", "bullet/Pot00"),
    bullet_kinds::Prop(BulletType::Pot01, "Pot01", "bullet/Pot01"),
    bullet_kinds::Prop(BulletType::Sink, "Sink", "bullet/Sink"),
    bullet_kinds::Prop(BulletType::Meteor00, "Meteor00", "bullet/Meteor00"),
    bullet_kinds::Prop(BulletType::Meteor01, "Meteor01", "bullet/Meteor01"),
    {.type = BulletType::Donut, .name = "Donut", .templateName = "Donut", .artId = "bullet/Donut", .poolSize = 20,
     .flight = BulletFlight::Own, .logic = &StartDonutBounce},
    // Template names are one namespace: the two bullets named like the towers firing them carry a suffix.
    {.type = BulletType::Gatling, .name = "Gatling", .templateName = "GatlingBullet", .artId = "bullet/Gatling",
     .poolSize = 20, .flight = BulletFlight::Straight, .turn = BulletTurn::AcrossAim, .variants = true},
    {.type = BulletType::Maple, .name = "Maple", .templateName = "MapleBullet", .artId = "bullet/Maple",
     .poolSize = 20, .flight = BulletFlight::Arc, .landingEffect = "MapleSplash",
     .landingSound = bullet_kinds::kLandingSound, .stun = bullet_kinds::kMapleStun},
}};

namespace bullet_kinds {
constexpr bool InOrder() {
    for (std::size_t i = 0; i < kBulletKinds.size(); ++i) {
        if (static_cast<std::size_t>(kBulletKinds[i].type) != i) return false;
    }
    return true;
}
static_assert(InOrder(), "each bullet kind's row sits at its BulletType value");
// Without a row of its own, an unknown value is a cookie, as a tower of no kind fires.
inline constexpr BulletKind kUnknown = Prop(BulletType::Cookie, "", "");
}  // namespace bullet_kinds

[[nodiscard]] constexpr const BulletKind& BulletKindOf(BulletType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kBulletKinds.size() ? kBulletKinds[index] : bullet_kinds::kUnknown;
}

}  // namespace ok
