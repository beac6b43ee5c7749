#pragma once
// One row per tower kind: every name the game knows it by, its view pool, its sounds, the class
// that plays it and the bullet it fires. Its numbers (price, damage, range, ...) are the balance
// document's, at the same position; its behaviour is its class in towers/kinds.
//
// A new kind is: its TowerType value (config/Types.h, never renumbering), one row in
// TowerKinds.cpp, its class (or the plain Tower), its art (frontend/sdl/ArtTowers.cpp, under the
// row's art id) and its content: a template (assets/tools/make_templates.py), an entry in the
// balance document (assets/tools/make_game_config.py) and its balance name in
// GameConfigReader::TowerTypeMap, which reads the document below the towers. A bullet of its
// own is a row in bullets/BulletKinds.h. The kinds' table test
// (tests/towers/kinds/KindTablesTest.cpp) checks that all of these agree.
#include <memory>
#include <span>
#include <string_view>

#include "config/Types.h"

namespace ok {

class IBulletsController;
class ITowersController;
class Tower;
class TowerView;

// How a kind attacks.
enum class TowerFamily : int32_t {
    Plain,     // one bullet per reload, straight from Fire
    Animated,  // Fire starts the shot; the bullet leaves at the animation's release
    Bouncing,  // one donut per reload that bounces on
    Area,      // hits every enemy in range (or in a cone); fires no bullets
    Retired,   // kept for its number only: never built, sold or shown
};

struct TowerKind {
    using Factory = std::unique_ptr<Tower> (*)(TowerView& view, IBulletsController& bullets,
                                               ITowersController& towers);

    TowerType type;
    std::string_view name;          // code name: saved kind, state dumps, the buy panel's "TowerIcon_<name>"
    std::string_view balanceName;   // type_name in the balance document
    std::string_view templateName;  // in the template group "towers"
    std::string_view artId;         // what the front end draws, on the map and in the panels
    int poolSize;                   // views made when the battle is built
    TowerFamily family;
    BulletType bullet;              // what it fires; Cookie for the kinds that fire nothing
    std::string_view fireSound;     // once per shot
    std::string_view loopSound;     // while it keeps firing
    std::string_view strikeSound;   // when its delayed strike lands, or its second sound at the shot
    Factory create;                 // none for a retired kind

    [[nodiscard]] constexpr bool Retired() const { return family == TowerFamily::Retired; }
    [[nodiscard]] constexpr bool FiresBullets() const { return family != TowerFamily::Area && !Retired(); }
};

// Every kind in TowerType order.
[[nodiscard]] std::span<const TowerKind> TowerKinds();
// The kinds a player can build, in TowerType order (every one but the retired).
[[nodiscard]] std::span<const TowerType> BuildableTowerTypes();
// A value outside the table is a retired kind without names.
[[nodiscard]] const TowerKind& TowerKindOf(TowerType type);

}  // namespace ok
