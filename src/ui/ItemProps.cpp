/*
 * Maps an item type and subtype to a display name and to an icon made of sprite, tint and scale.
 * Both lookups are stateless switches that give an answer for any input: subtypes can come from
 * data, so they are range-checked before they index a table, and whatever isn't recognised ends in
 * a fallback. The two cover different sets of types, so an item can have an icon of its own and
 * still be named "Unknown".
 */
#include "ui/ItemProps.h"

#include <array>

#include "towers/TowerKinds.h"
#include "towers/TowerProps.h"

namespace ok {
namespace {

constexpr std::string_view kUnknown = "Unknown";

// One milkshake flavour per world: strawberry, chocolate, mint.
constexpr std::array<Color, kWorldCount> kRibbonColors{{
    {0.96f, 0.55f, 0.72f, 1.0f},
    {0.55f, 0.33f, 0.2f, 1.0f},
    {0.45f, 0.85f, 0.62f, 1.0f},
}};

// Indexed by the chest's subtype in GetIcon, so the order matters; the first entry also serves
// subtypes outside the table.
constexpr std::array<Color, 3> kChestColors{{
    {0.72f, 0.48f, 0.26f, 1.0f},  // small: wood
    {0.75f, 0.78f, 0.84f, 1.0f},  // medium: silver
    {1.0f, 0.8f, 0.25f, 1.0f},    // large: gold
}};

}  // namespace

std::string ItemProps::GetName(ItemType type, int subType) {
    switch (type) {
        case ItemType::Tower:
            // Checked before the cast, so TowerProps is asked only about subtypes from 0 to
            // kTowerTypeCount - 1. A tower whose name is empty reads "Unknown" as well.
            if (subType >= 0 && subType < kTowerTypeCount) {
                const std::string_view name = TowerProps::Name(static_cast<TowerType>(subType));
                if (!name.empty()) return std::string(name);
            }
            return std::string(kUnknown);
        case ItemType::Chest:
            // The cast takes any number; one that matches no case drops out of the switch to the
            // "Unknown" below.
            switch (static_cast<ChestType>(subType)) {
                case ChestType::Small: return "Small Chest";
                case ChestType::Medium: return "Medium Chest";
                case ChestType::Large: return "Large Chest";
            }
            return std::string(kUnknown);
        case ItemType::WorldKey: return "World Key";
        case ItemType::TowerSpot: return "Tower Spot";
        case ItemType::HardCurrency: return "Rainbow Cookie";
        case ItemType::AttackButton: return "Attack Button";
        case ItemType::WorldRibbon: return "Milkshake";
        // These three have icons in GetIcon but no name here, so they share the fallback.
        case ItemType::SoftCurrency:
        case ItemType::Cupcakes:
        case ItemType::Puzzle:
            break;
    }
    return std::string(kUnknown);
}

// The returned spriteId is a view, not a string of its own; a caller that stores it makes a copy,
// as DailyRewardItemView::ShowItem does.
ItemIcon ItemProps::GetIcon(ItemType type, int subType, int worldIndex) {
    switch (type) {
        case ItemType::Tower: {
            // Tower icons are the towers' own art; a kind without any shows its plate.
            const std::string_view art =
                subType >= 0 && subType < kTowerTypeCount ? TowerKindOf(static_cast<TowerType>(subType)).artId : "";
            return {art.empty() ? std::string_view("tower/Plate") : art, Color::White(), 1.2f};
        }
        case ItemType::Chest: {
            // Subtype 2 picks gold, while -1 or 3 falls back to entry 0 instead of reading past
            // the table.
            const bool known = subType >= 0 && subType < static_cast<int>(kChestColors.size());
            return {"ui/Chest", kChestColors[known ? static_cast<std::size_t>(subType) : 0], 1.1f};
        }
        case ItemType::WorldKey: return {"ui/WorldKey", {1.0f, 0.82f, 0.3f, 1.0f}, 1.1f};
        case ItemType::TowerSpot: return {"world/Spot", Color::White(), 1.1f};
        case ItemType::HardCurrency: return {"ui/RainbowCookie", Color::White(), 0.9f};
        case ItemType::AttackButton: return {"ui/AttackButton", {0.93f, 0.35f, 0.25f, 1.0f}, 1.0f};
        case ItemType::SoftCurrency: return {"ui/Coin", Color::White(), 0.9f};
        case ItemType::WorldRibbon: {
            // Same guard as for chests, but on the world index; the ribbon ignores subType.
            const bool known = worldIndex >= 0 && worldIndex < kWorldCount;
            return {"ui/Ribbon", kRibbonColors[known ? static_cast<std::size_t>(worldIndex) : 0], 1.0f};
        }
        case ItemType::Cupcakes: return {"ui/Cupcake", Color::White(), 1.0f};
        case ItemType::Puzzle: return {"ui/Puzzle", {0.55f, 0.75f, 0.95f, 1.0f}, 1.0f};
    }
    // Reached only by a type value that none of the cases lists.
    return {"ui/Circle", Color::White(), 1.0f};
}

}  // namespace ok
