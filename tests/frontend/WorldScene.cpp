/*
 * Turns a world layout file into a populated scene for front-end tests. LoadWorldLayout reads the
 * JSON into a WorldLayout; BuildWorldScene then hangs path, spots, portal and recipe under a
 * "World" root through Place, which clones a template when the library has one and otherwise makes
 * a plain sprite. With actors, creatures, towers and bullets are spread over the same layout, and
 * a separate "Canvas" root gets its labels from UiLabel. The actor step needs a path of at least
 * two nodes, so check the layout's length before building.
 */
#include "WorldScene.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/HealthBar.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TemplateLibrary.h"
#include "engine/Text.h"

namespace ok::test {

std::string AssetsDir() {
    // The environment variable wins over the compiled-in directory. Only null is tested, so a
    // variable set to an empty string still counts.
    if (const char* env = std::getenv("OVENKEEP_ASSETS_DIR")) return env;
    return OK_ASSETS_DIR;
}

bool LoadWorldLayout(const std::string& path, WorldLayout& out) {
    std::ifstream in(path);
    if (!in) return false;
    // The false argument turns exceptions off for parsing: a syntax error yields a discarded
    // value, which the next line reports as failure.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    // A missing key or a wrong type throws here. By then some fields may already be written, so
    // use the layout only after a true result.
    try {
        out.name = doc.value("name", "");
        out.theme = doc.value("theme", "kitchen");
        out.portal = {doc.at("portal").at("x").get<float>(), doc.at("portal").at("y").get<float>()};
        out.recipe = {doc.at("recipe").at("x").get<float>(), doc.at("recipe").at("y").get<float>()};
        // Path nodes are arrays, [x, y], while spots are objects with x and y. Both lists are
        // appended to, never cleared, so pass in a fresh layout.
        for (const auto& node : doc.at("path")) out.path.push_back({node.at(0).get<float>(), node.at(1).get<float>()});
        for (const auto& spot : doc.at("tower_spots")) out.spots.push_back({spot.at("x").get<float>(), spot.at("y").get<float>()});
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    return true;
}

namespace {

// The fallback id and the size matter only when no template is found; a template keeps its own
// sprite and size.
GameObject& Place(Scene& scene, GameObject& parent, const char* templateName, const char* fallbackId, Vec2 at,
                  Vec2 size = {0.6f, 0.6f}) {
    if (const GameObject* prefab = TemplateLibrary::Get().Find(templateName)) {
        GameObject* made = GameObject::Instantiate(*prefab, &parent);
        // The layout gives only x and y, so the template's own z is carried over.
        const float z = made->GetTransform().LocalPosition().z;
        made->GetTransform().SetLocalPosition({at.x, at.y, z});
        return *made;
    }
    (void)scene;
    GameObject& o = parent.CreateChild(templateName);
    o.GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
    auto& s = o.AddComponent<Sprite>();
    s.id = fallbackId;
    s.size = size;
    return o;
}

// A null sprite leaves the label without a background image. The colour tints that image only; the
// text is white in either case.
void UiLabel(GameObject& parent, const char* name, const char* value, Vec2 anchor, Vec2 position, Vec2 size,
             float textSize, const char* sprite, Color color) {
    GameObject& o = parent.CreateChild(name);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.position = position;
    rt.size = size;
    if (sprite != nullptr) {
        auto& img = o.AddComponent<Image>();
        img.spriteId = sprite;
        img.color = color;
    }
    auto& t = o.AddComponent<Text>();
    t.value = value;
    t.size = textSize;
    t.color = Color::White();
}

}  // namespace

void BuildWorldScene(Scene& scene, const WorldLayout& layout, bool withActors) {
    GameObject& world = scene.CreateObject("World");
    // Writing i + 1 < size() keeps an empty path from wrapping round, as size() - 1 would. A path
    // of n nodes gives n - 1 segments.
    for (std::size_t i = 0; i + 1 < layout.path.size(); ++i) {
        const Vec2 a = layout.path[i], b = layout.path[i + 1];
        GameObject& seg = Place(scene, world, "PathSegment", "world/Path", (a + b) * 0.5f);
        Sprite* s = seg.GetComponentInChildren<Sprite>();
        // The sprite's height is the path's width, or 0.5 without a usable one. Nodes (0,0) and
        // (3,4) are 5 apart, so at width 0.5 the segment is 5.5 long, centred on (1.5,2) and
        // turned about 53 degrees.
        const float width = s != nullptr && s->size.y > 0.0f ? s->size.y : 0.5f;
        // As the battle lays it out: one width longer, so neighbours overlap at the joints.
        if (s != nullptr) s->size = {Vec2::Distance(a, b) + width, width};
        seg.GetTransform().SetLocalRotation(std::atan2(b.y - a.y, b.x - a.x) * math::kRadToDeg);
    }
    for (const Vec2& node : layout.path) Place(scene, world, "PathNode", "world/PathNode", node, {0.5f, 0.5f});
    for (const Vec2& spot : layout.spots) Place(scene, world, "TowerSpot", "world/Spot", spot, {0.8f, 0.8f});
    Place(scene, world, "Portal", "world/Portal", layout.portal, {1.0f, 1.0f});
    Place(scene, world, "Recipe", "world/Recipe", layout.recipe, {0.8f, 0.8f});
    if (!withActors) return;

    const char* enemies[] = {"Devil", "Tank", "Wizard", "Splitting", "Speedy", "CookieRobot", "AstroGinger",
                             "Triceratop", "Indiana", "Devil_MINIBOSS", "Boss0Armor", "BossTrex"};
    const std::size_t segments = layout.path.size() - 1;
    for (std::size_t i = 0; i < std::size(enemies); ++i) {
        // Spreads the twelve creatures evenly from first to last segment. With six segments, i = 0
        // and 1 give 0 and i = 11 gives 66 / 12 = 5, so seg + 1 stays a valid node.
        const std::size_t seg = (i * segments) / std::size(enemies);
        // Even entries stand at 0.3 of their segment and odd ones at 0.7, which keeps two
        // neighbours on one segment apart.
        const float t = 0.3f + 0.4f * static_cast<float>(i % 2);
        const Vec2 at = Vec2::Lerp(layout.path[seg], layout.path[seg + 1], t);
        GameObject& e = Place(scene, world, enemies[i], (std::string("enemy/") + enemies[i]).c_str(), at);
        // Bars run from full for the first creature down to 0.12 for the twelfth, so different
        // fill levels are on show.
        if (auto* bar = e.GetComponentInChildren<HealthBar>()) bar->SetValue(1.0f - 0.08f * static_cast<float>(i));
    }
    const char* towers[] = {"CookieJar", "Catapult", "RollingPinLauncher", "Mixer", "IcingGun", "SteamBlaster",
                            "Scale", "Toaster", "DonutLauncher", "Cake", "Gatling", "Maple"};
    // Stops at the shorter list. Spots past the twelfth stay empty, and WorldSceneTest samples the
    // last spot as a free one.
    for (std::size_t i = 0; i < std::size(towers) && i < layout.spots.size(); ++i) {
        Place(scene, world, towers[i], (std::string("tower/") + towers[i]).c_str(), layout.spots[i] + Vec2{0.0f, 0.1f});
    }
    const char* bullets[] = {"Cookie", "Donut", "IceCream", "Toast", "RubberDuck", "Meteor00"};
    for (std::size_t i = 0; i < std::size(bullets); ++i) {
        Place(scene, world, bullets[i], (std::string("bullet/") + bullets[i]).c_str(),
              {-1.6f + 0.6f * static_cast<float>(i), -3.2f}, {0.25f, 0.25f});
    }
    Place(scene, world, "Coin", "fx/Coin", {1.9f, -3.9f}, {0.3f, 0.3f});
    if (GameObject* number = &world.CreateChild("DamageNumber")) {
        number->GetTransform().SetLocalPosition({-2.2f, 2.2f, -3.0f});
        auto& t = number->AddComponent<Text>();
        t.value = "125";
        t.size = 44.0f;
        t.color = Color(1.0f, 0.95f, 0.5f, 1.0f);
    }

    // An anchor of 1 goes with a negative offset and an anchor of 0 with a positive one, which
    // pulls the edge labels inwards.
    GameObject& ui = scene.CreateObject("Canvas");
    UiLabel(ui, "CoinsPanel", "12,450", {0.5f, 1.0f}, {0.0f, -90.0f}, {520.0f, 110.0f}, 56.0f, "ui/Panel",
            Color(0.55f, 0.33f, 0.17f, 1.0f));
    UiLabel(ui, "WaveLabel", "Wave 12", {0.0f, 1.0f}, {170.0f, -90.0f}, {260.0f, 90.0f}, 44.0f, nullptr, Color::White());
    UiLabel(ui, "RewardPanel", "You got a reward for completing wave 9!", {0.5f, 0.5f}, {0.0f, -520.0f}, {640.0f, 260.0f},
            52.0f, "ui/Panel", Color::White());
    UiLabel(ui, "FastForwardButton", "x2", {1.0f, 0.0f}, {-130.0f, 120.0f}, {190.0f, 150.0f}, 60.0f, "ui/Button",
            Color::White());
}

}  // namespace ok::test
