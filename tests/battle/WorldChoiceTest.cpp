// The world saved as the player's choice is the world the battle shows and plays, from the first
// frame after a start, a travel (the choice saved, the scene built again) or a restart: its path,
// its plates, its portal and recipe, its colours and its waves. What a world should look like is
// read straight from its layout file, not from the game's own reader.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/BattleFixture.h"
#include "battle/MainScene.h"
#include "config/GameConfigManager.h"
#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "engine/GameObject.h"
#include "engine/MainLoop.h"
#include "engine/PrefabReader.h"
#include "engine/Props.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "meta/WorldSetup.h"
#include "persistence/PersistentDataManager.h"
#include "persistence/records/SelectedWorldDataV1.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"
#include "towers/TowersController.h"
#include "waves/Wave.h"
#include "waves/Waves.h"

namespace ok::test {
namespace {

using nlohmann::json;

struct ShippedWorld {
    std::string theme;
    Vec2 portal;
    Vec2 recipe;
    std::vector<Vec2> path;
    std::vector<Vec2> spots;
};

ShippedWorld ReadShipped(int world) {
    const auto text = ReadWholeFile(AssetsFolder::File("scene/worlds/world_" + std::to_string(world) + ".json"));
    EXPECT_TRUE(text.has_value());
    const json doc = json::parse(text.value_or("{}"));
    ShippedWorld w;
    w.theme = doc.value("theme", "");
    w.portal = {doc["portal"]["x"].get<float>(), doc["portal"]["y"].get<float>()};
    w.recipe = {doc["recipe"]["x"].get<float>(), doc["recipe"]["y"].get<float>()};
    for (const json& node : doc["path"]) w.path.push_back({node[0].get<float>(), node[1].get<float>()});
    for (const json& spot : doc["tower_spots"]) w.spots.push_back({spot["x"].get<float>(), spot["y"].get<float>()});
    return w;
}

float DistanceToPath(const std::vector<Vec2>& path, Vec2 p) {
    float best = INFINITY;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vec2 d = path[i] - path[i - 1];
        const float t = std::clamp(Vec2::Dot(p - path[i - 1], d) / d.SqrLength(), 0.0f, 1.0f);
        best = std::min(best, (path[i - 1] + d * t - p).Length());
    }
    return best;
}

class WorldChoiceTest : public BattleFixture {
protected:
    static void ChooseWorld(int world) {
        SelectedWorldDataV1 selected;
        selected.world_index = world;
        PersistentDataManager::Get().SaveSelectedWorldData(selected);
    }

    static Vec2 ObjectAt(const char* name) {
        const GameObject* object = SceneManager::Get().ActiveScene()->Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object != nullptr ? object->GetTransform().Position().XY() : Vec2{};
    }

    // Where the first enemy of the battle stands in each of its first frames, less its own step
    // aside from the path.
    std::vector<Vec2> FirstEnemyWalk(Battle& b, int frames) {
        std::vector<Vec2> walk;
        for (int i = 0; i < 600 && b.GetEnemiesController()->ActiveEnemies().empty(); ++i) MainLoop::Tick(1.0f / 60.0f);
        for (int i = 0; i < frames && !b.GetEnemiesController()->ActiveEnemies().empty(); ++i) {
            const Enemy& e = *b.GetEnemiesController()->ActiveEnemies().front();
            walk.push_back(e.ObjectPosition() - e.randomPositionOffset);
            MainLoop::Tick(1.0f / 60.0f);
        }
        return walk;
    }
};

TEST_F(WorldChoiceTest, EachWorldPlaysItsOwnLayoutAfterAStartATravelAndARestart) {
    // Kitchen, then travels to the two others and back, each followed by a restart of the app
    // (a fresh scene over the same saved choice). The process keeps whatever world it had last.
    for (const int world : {0, 1, 2, 0}) {
        for (const char* how : {"travel", "restart"}) {
            SCOPED_TRACE(std::string("world ") + std::to_string(world) + " after a " + how);
            if (std::string(how) == "travel") ChooseWorld(world);
            Battle& b = LoadBattle();
            const ShippedWorld shipped = ReadShipped(world);
            EXPECT_EQ(WorldSetup::WorldIndex(), world);

            // The plates, the portal and the recipe stand where this world's file puts them.
            const auto& spots = b.GetTowerSpotManager()->GetTowerSpots();
            ASSERT_EQ(spots.size(), shipped.spots.size());
            for (std::size_t i = 0; i < spots.size(); ++i) {
                const Vec2 at = spots[i]->GetTransform().Position().XY();
                EXPECT_NEAR(at.x, shipped.spots[i].x, 1e-4f) << "spot " << i;
                EXPECT_NEAR(at.y, shipped.spots[i].y, 1e-4f) << "spot " << i;
            }
            EXPECT_NEAR((ObjectAt("Portal") - shipped.portal).Length(), 0.0f, 1e-4f);
            EXPECT_NEAR((ObjectAt("Goal") - shipped.recipe).Length(), 0.0f, 1e-4f);

            // Dressed in its own colours (the window's backdrop follows the same theme).
            const GameObject* portal = SceneManager::Get().ActiveScene()->Find("Portal");
            ASSERT_NE(portal, nullptr);
            const Props* props = portal->GetComponent<Props>();
            const Sprite* sprite = portal->GetComponent<Sprite>();
            ASSERT_NE(props, nullptr);
            ASSERT_NE(sprite, nullptr);
            const auto colour = PrefabReader::ParseColor(props->GetString("color_" + shipped.theme, ""));
            ASSERT_TRUE(colour.has_value()) << shipped.theme;
            EXPECT_EQ(sprite->color, *colour);

            // This world's waves: the first wave's groups are the balance's for this world.
            const auto& firstWave = GameConfigManager::GameConfig()->balance.worlds.at(static_cast<std::size_t>(world)).waves;
            ASSERT_FALSE(firstWave.empty());
            ASSERT_NE(b.GetWaves()->CurrentWave(), nullptr);
            EXPECT_EQ(b.GetWaves()->CurrentWave()->Schedules().front().type, firstWave.front().enemies.front().type);

            // The first enemy comes out of this world's portal end and walks this world's path.
            if (b.GetTowersController()->GetNumTowersPlaced() == 0) {
                ASSERT_EQ(b.BuyTower(Spot(0), TowerType::CookieJar), Battle::BuyResult::Built);
            }
            const std::vector<Vec2> walk = FirstEnemyWalk(b, 90);
            ASSERT_GE(walk.size(), 30u);
            EXPECT_NEAR((walk.front() - shipped.path.front()).Length(), 0.0f, 0.05f);
            for (std::size_t i = 0; i < walk.size(); ++i) {
                EXPECT_LT(DistanceToPath(shipped.path, walk[i]), 1e-3f) << "frame " << i;
            }
            EXPECT_GT((walk.back() - walk.front()).Length(), 0.1f) << "it walks";
        }
    }
}

}  // namespace
}  // namespace ok::test
