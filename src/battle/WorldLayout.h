#pragma once
// Where things stand in a world: the enemy path, the tower spots, the portal and the recipe.
// Read from assets/scene/worlds/world_<index>.json; the battle turns it into scene objects.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace ok {

struct TowerSpotLayout {
    int id = 0;
    Vec2 position;        // the spot itself (what the player taps)
    Vec2 towerPosition;   // where a tower built on it stands
};

struct WorldLayout {
    std::string name;
    std::string theme;
    Vec2 portal;
    float portalScale = 1.0f;
    Vec2 recipe;
    std::vector<Vec2> path;               // from the portal to the recipe, at least two nodes
    std::vector<TowerSpotLayout> towerSpots;  // ids 0.. in order

    // The shipped layout of a world; logs an error and returns nothing when the file is
    // missing or malformed.
    static std::optional<WorldLayout> Load(int worldIndex);
    static std::optional<WorldLayout> LoadFile(const std::filesystem::path& file);
    static std::optional<WorldLayout> Parse(std::string_view text, std::string_view origin);
};

}  // namespace ok
