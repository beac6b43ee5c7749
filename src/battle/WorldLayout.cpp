/*
 * Turns a world's JSON file into a WorldLayout, or into nothing plus one logged error. Load builds
 * the path, LoadFile reads the text and Parse checks it, so Parse can also be used on text from
 * elsewhere. Required parts end the parse through Fail, while optional ones keep the defaults
 * already in the struct.
 */
#include "battle/WorldLayout.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace ok {
namespace {

using nlohmann::json;

// Leaves out untouched on failure. Parse relies on this for optional keys: it sets a default first
// and ignores the result.
bool ReadNumber(const json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    const double v = it->get<double>();
    // Rejects values beyond a million either way, before they are narrowed to float.
    if (!std::isfinite(v) || std::fabs(v) > 1e6) return false;
    out = static_cast<float>(v);
    return true;
}

// When y is missing, x may already have been written, so callers must drop the point on failure.
bool ReadPoint(const json& j, Vec2& out) {
    return j.is_object() && ReadNumber(j, "x", out.x) && ReadNumber(j, "y", out.y);
}

bool ReadPair(const json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    const double x = j[0].get<double>(), y = j[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// Returns the empty result itself, so a caller can log and leave in one statement.
std::optional<WorldLayout> Fail(std::string_view origin, std::string_view what) {
    Log::Error("World layout " + std::string(origin) + " is unusable: " + std::string(what));
    return std::nullopt;
}

}  // namespace

std::optional<WorldLayout> WorldLayout::Load(int worldIndex) {
    return LoadFile(AssetsFolder::File("scene/worlds/world_" + std::to_string(worldIndex) + ".json"));
}

std::optional<WorldLayout> WorldLayout::LoadFile(const std::filesystem::path& file) {
    const auto text = ReadWholeFile(file);
    if (!text) return Fail(file.string(), "cannot be read");
    return Parse(*text, file.string());
}

std::optional<WorldLayout> WorldLayout::Parse(std::string_view text, std::string_view origin) {
    // The false turns exceptions off; broken text comes back as a discarded value, which the next
    // line tests.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Fail(origin, "not a JSON object");

    WorldLayout layout;
    if (auto it = doc.find("name"); it != doc.end() && it->is_string()) layout.name = *it;
    if (auto it = doc.find("theme"); it != doc.end() && it->is_string()) layout.theme = *it;

    const auto portal = doc.find("portal");
    if (portal == doc.end() || !ReadPoint(*portal, layout.portal)) return Fail(origin, "no portal");
    // Optional: without a usable scale the default of 1 stays.
    ReadNumber(*portal, "scale", layout.portalScale);
    const auto recipe = doc.find("recipe");
    if (recipe == doc.end() || !ReadPoint(*recipe, layout.recipe)) return Fail(origin, "no recipe");

    const auto path = doc.find("path");
    if (path == doc.end() || !path->is_array()) return Fail(origin, "no path");
    for (const json& node : *path) {
        Vec2 p;
        if (!ReadPair(node, p)) return Fail(origin, "a path node is not a pair of numbers");
        layout.path.push_back(p);
    }
    if (layout.path.size() < 2) return Fail(origin, "a path needs at least two nodes");

    const auto spots = doc.find("tower_spots");
    if (spots == doc.end() || !spots->is_array()) return Fail(origin, "no tower spots");
    for (const json& s : *spots) {
        TowerSpotLayout spot;
        // The id is the spot's index in the list, taken before the spot is added.
        spot.id = static_cast<int>(layout.towerSpots.size());
        if (!s.is_object() || !ReadNumber(s, "x", spot.position.x) || !ReadNumber(s, "y", spot.position.y))
            return Fail(origin, "a tower spot has no position");
        // The id may be left out, but if given it must be an integer equal to the index: 0 for the
        // first spot, 1 for the second. This keeps an id usable as an index into towerSpots.
        if (auto it = s.find("id"); it != s.end() && (!it->is_number_integer() || it->get<int>() != spot.id))
            return Fail(origin, "tower spot ids must count up from 0");
        // The tower starts at the spot, and each axis can then be moved alone: a spot at (100, 50)
        // with only "tower_y" 70 puts its tower at (100, 70).
        spot.towerPosition = spot.position;
        ReadNumber(s, "tower_x", spot.towerPosition.x);
        ReadNumber(s, "tower_y", spot.towerPosition.y);
        layout.towerSpots.push_back(spot);
    }
    return layout;
}

}  // namespace ok
