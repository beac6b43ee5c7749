#pragma once
// A battle-looking scene made from a world layout file and the shipped templates, for looking
// at the art and checking it lands where the layout says.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace ok {
class Scene;
}

namespace ok::test {

struct WorldLayout {
    std::string name;
    std::string theme;
    Vec2 portal;
    Vec2 recipe;
    std::vector<Vec2> path;
    std::vector<Vec2> spots;
};

// False when the file is missing or malformed.
bool LoadWorldLayout(const std::string& path, WorldLayout& out);
std::string AssetsDir();

// Path segments, path joints, spots, portal and recipe; with actors also creatures on the path,
// towers on the first spots, bullets, a coin and a small interface. Uses the shipped templates
// where they exist and plain sprites otherwise.
void BuildWorldScene(Scene& scene, const WorldLayout& layout, bool withActors);

}  // namespace ok::test
