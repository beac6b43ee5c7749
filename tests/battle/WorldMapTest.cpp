// The world map's pieces that a player reads or presses: the ribbon slots, the prestige counts
// and the completion text, the unlock that needs a key, travel, and saved worlds that are not
// what the game writes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include "battle/Battle.h"
#include "battle/BattleFixture.h"
#include "battle/MainScene.h"
#include "battle/PrestigeCompletePanel.h"
#include "battle/WorldSelect.h"
#include "battle/actions/Actions.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "meta/WorldManager.h"
#include "meta/WorldSetup.h"
#include "persistence/PersistentDataManager.h"
#include "platform/DataFolder.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"

namespace ok::test {
namespace {

TEST(WorldMapRibbon, ShowsItsFillPercentAndBurst) {
    const struct {
        int highest, waveUnlock;
        bool reached;
        float fill;
        const char* percent;
        bool burst;
    } cases[] = {
        // Highest wave index 25 against ribbons at 11, 21, 31, 41, 51.
        {25, 11, true, 1.0f, "", true},
        {25, 21, true, 1.0f, "", true},
        {25, 31, false, 25.0f / 30.0f, "83%", false},
        {25, 41, false, 25.0f / 40.0f, "62%", false},  // 62.5: halves go to the even side
        {25, 51, false, 0.5f, "50%", false},
        // Exactly at the ribbon's wave: complete.
        {30, 31, true, 1.0f, "", true},
        // Nothing yet, and less than half a percent.
        {0, 11, false, 0.0f, "", false},
        {1, 300, false, 1.0f / 299.0f, "", false},
        // A ribbon at wave 1 or below counts as reached from the start instead of dividing by 0.
        {0, 1, true, 1.0f, "", true},
        {0, 0, true, 1.0f, "", true},
        {0, -5, true, 1.0f, "", true},
    };
    for (const auto& c : cases) {
        const WorldSelect::RibbonView view = WorldSelect::Ribbon(c.highest, c.waveUnlock, c.reached);
        const std::string at = std::to_string(c.highest) + " of " + std::to_string(c.waveUnlock);
        EXPECT_TRUE(view.shown) << at;
        EXPECT_EQ(view.full, c.reached) << at;
        EXPECT_FLOAT_EQ(view.fill, c.fill) << at;
        EXPECT_EQ(view.percent, c.percent) << at;
        EXPECT_EQ(view.burst, c.burst) << at;
    }
}

// Whatever a special event makes of the reward, the count stays a count.
TEST(PrestigeCupcakes, AreNeverNegativeAndNeverWrap) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float boosted;
        int cupcakes;
    } cases[] = {{20.0f, 20}, {33.9f, 33}, {0.0f, 0}, {-1e9f, 0}, {nan, 0}, {1e38f, 2147483647},
                 {std::numeric_limits<float>::infinity(), 2147483647}};
    for (const auto& c : cases) EXPECT_EQ(WorldManager::CupcakesFrom(c.boosted), c.cupcakes) << c.boosted;
}

TEST(PrestigeComplete, TellsTheEarningsBoostInItsColours) {
    EXPECT_EQ(PrestigeCompletePanel::Description(1.37f), "<#E37678>37% <#4BB8E5>EARNINGS BOOST!");
    EXPECT_EQ(PrestigeCompletePanel::Description(1.0f), "<#E37678>0% <#4BB8E5>EARNINGS BOOST!");
    EXPECT_EQ(PrestigeCompletePanel::Description(21.5f), "<#E37678>2,050% <#4BB8E5>EARNINGS BOOST!");
}

class WorldMap : public BattleFixture {
protected:
    static void WriteWorlds(const std::string& text) {
        std::ofstream(DataFolder::Path() / std::string(PersistentDataManager::WorldDataFileName)) << text;
    }
    static Popup& Map() { return *UIManager::Get().GetWorldSelectPanel(); }
};

TEST_F(WorldMap, AWorldOpensOnlyWithAKeyAndOnlyOnce) {
    Battle& b = LoadBattle();
    Actions& actions = b.GetActions();
    EXPECT_EQ(actions.Check(ActionKind::UnlockWorld, {.value = 1}).refusal, Refusal::NoWorldKey);
    EXPECT_EQ(actions.Check(ActionKind::UnlockWorld, {.value = 0}).refusal, Refusal::WorldOpen);
    EXPECT_EQ(actions.Check(ActionKind::UnlockWorld, {.value = 3}).refusal, Refusal::NoSuchWorld);
    EXPECT_EQ(actions.Check(ActionKind::UnlockWorld, {.value = -1}).refusal, Refusal::NoSuchWorld);
    // Called past the action, the world manager holds the same line.
    EXPECT_FALSE(b.GetWorldManager()->UnlockWorldWithKey(1));
    EXPECT_FALSE(b.GetWorldManager()->IsWorldUnlocked(1));

    b.SetWave(29);
    ASSERT_EQ(b.GetWorldManager()->GetAvailableKeys(), 1);
    EXPECT_TRUE(actions.Do(ActionKind::UnlockWorld, {.value = 1}));
    EXPECT_EQ(actions.Do(ActionKind::UnlockWorld, {.value = 1}).refusal, Refusal::WorldOpen);
    EXPECT_EQ(actions.Do(ActionKind::UnlockWorld, {.value = 2}).refusal, Refusal::NoWorldKey);
    EXPECT_FALSE(b.GetWorldManager()->UnlockWorldWithKey(2));
    EXPECT_EQ(b.GetWorldManager()->GetAvailableKeys(), 0);

    // Saved at once: a battle built again has it open and the key spent.
    Battle& again = LoadBattle();
    EXPECT_TRUE(again.GetWorldManager()->IsWorldUnlocked(1));
    EXPECT_EQ(again.GetWorldManager()->GetAvailableKeys(), 0);
}

TEST_F(WorldMap, TravelToTheWorldBeingPlayedOnlyClosesTheMap) {
    Battle& b = LoadBattle();
    EXPECT_EQ(b.GetActions().Check(ActionKind::TravelToWorld, {.value = 1}).refusal, Refusal::WorldLocked);
    Map().Show();
    RunSeconds(1.0f);
    ASSERT_TRUE(Map().IsOpen());
    EXPECT_TRUE(b.GetActions().Do(ActionKind::TravelToWorld, {.value = 0}));
    RunSeconds(1.0f);
    EXPECT_FALSE(Map().IsVisible());
    EXPECT_EQ(MainScene::ActiveBattle(), &b);
    EXPECT_FALSE(b.TransitionFadeActive());
    EXPECT_FALSE(PersistentDataManager::Get().LoadSelectedWorldData().has_value());
}

TEST_F(WorldMap, TravelOpensTheOtherWorldsOwnBattle) {
    Battle& b = LoadBattle();
    b.SetWave(29);
    ASSERT_TRUE(b.GetActions().Do(ActionKind::UnlockWorld, {.value = 1}));
    ASSERT_TRUE(b.GetActions().Do(ActionKind::TravelToWorld, {.value = 1}));
    RunSeconds(1.5f);
    Battle* there = MainScene::ActiveBattle();
    ASSERT_NE(there, nullptr);
    EXPECT_EQ(WorldSetup::WorldIndex(), 1);
    EXPECT_EQ(there->GetCurrentWave(), 1);
    EXPECT_EQ(PersistentDataManager::Get().LoadSelectedWorldData()->world_index, 1);
}

// A drag across the map turns its page the way the drag goes; a short one is only a tap.
TEST_F(WorldMap, ASwipeTurnsThePage) {
    Battle& b = LoadBattle();
    Map().Show();
    RunSeconds(1.0f);
    const WorldSelect& map = *b.GetWorldSelect();
    ASSERT_EQ(map.Page(), 0);
    auto drag = [this](float fromX, float toX) {
        Input::Get().InjectPointerDown(Camera::Main().CanvasToScreen({fromX, 900}));
        RunSeconds(0.05f);
        Input::Get().InjectPointerMove(Camera::Main().CanvasToScreen({(fromX + toX) * 0.5f, 900}));
        RunSeconds(0.05f);
        Input::Get().InjectPointerUp(Camera::Main().CanvasToScreen({toX, 900}));
        RunSeconds(0.05f);
    };
    drag(800, 300);
    EXPECT_EQ(map.Page(), 1);
    EXPECT_EQ(map.SelectedWorld(), 1);
    drag(800, 760);
    EXPECT_EQ(map.Page(), 1);
    drag(300, 800);
    EXPECT_EQ(map.Page(), 0);
    drag(300, 800);
    EXPECT_EQ(map.Page(), 0);
}

// Entries the game never writes: an unknown world is skipped, an unknown method counts as
// open from the start, cupcakes below zero are none, and a second entry of a world wins.
TEST_F(WorldMap, SavedWorldsTheGameNeverWroteStillLoad) {
    WriteWorlds(R"({"version": 1, "worlds": [
        {"world_type": "World1", "unlocked": true, "unlock_method": "ByDefault", "cupcakes_count": -4},
        {"world_type": "World9", "unlocked": true, "unlock_method": "Key", "cupcakes_count": 50},
        {"world_type": "World3", "unlocked": true, "unlock_method": "Magic", "cupcakes_count": 7},
        {"world_type": "World3", "unlocked": true, "unlock_method": "Key", "cupcakes_count": 9}]})");
    const WorldManager& worlds = *LoadBattle().GetWorldManager();
    EXPECT_EQ(worlds.GetCupcakesCount(0), 0);
    EXPECT_FALSE(worlds.IsWorldUnlocked(1));
    EXPECT_TRUE(worlds.IsWorldUnlocked(2));
    EXPECT_EQ(worlds.Data(2).Method, WorldManager::UnlockMethod::Key);
    EXPECT_EQ(worlds.GetCupcakesCount(2), 9);

    WriteWorlds(R"({"version": 1, "worlds": [{"world_type": "World2", "unlocked": true, "unlock_method": "Magic"}]})");
    const WorldManager& magic = *LoadBattle().GetWorldManager();
    EXPECT_EQ(magic.Data(1).Method, WorldManager::UnlockMethod::ByDefault);
    // A world opened some unknown way spends no key.
    EXPECT_EQ(magic.GetAvailableKeys(), magic.GetTotalKeys());
}

}  // namespace
}  // namespace ok::test
