// Taps on the battlefield reach the spot under the pointer (or count as a miss), and loading the
// battle scene again builds a fresh battle while the process-wide statics stay.
#include "battle/Battle.h"
#include "battle/BattleFixture.h"
#include "battle/MainScene.h"
#include "battle/tutorial/TutorialManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MainLoop.h"
#include "engine/SceneManager.h"
#include "meta/WorldSetup.h"
#include "towers/TowerSpot.h"
#include "towers/TowersController.h"
#include "ui/CancelClickCatcher.h"
#include "ui/UIManager.h"

namespace ok::test {
namespace {

class BattleTaps : public BattleFixture {};

Vec2 WorldPosition(const TowerSpot& spot) {
    const Vec3 p = spot.GetTransform().Position();
    return {p.x, p.y};
}

TEST_F(BattleTaps, ATapOnASpotOpensItsPanelAndATapBesideItIsAMiss) {
    Battle& b = LoadBattle();
    b.GetTutorial()->SetState(TutorialState::TUTORIAL_DONE);  // a player past the first steps
    TowerSpot* asked = nullptr;
    int upgradeAsks = 0;
    int misses = 0;
    b.OnBuyPanelRequested.Add([&](TowerSpot* spot) { asked = spot; });
    b.OnUpgradePanelRequested.Add([&](TowerSpot*) { ++upgradeAsks; });
    b.GetClickListener().OnMissClick.Add([&] { ++misses; });

    Input::Get().InjectTapAtWorld(WorldPosition(Spot(1)));
    MainLoop::Tick(1.0f / 60.0f);
    EXPECT_EQ(asked, &Spot(1));
    EXPECT_EQ(misses, 0);
    RunSeconds(0.5f);
    ASSERT_TRUE(UIManager::Get().IsPopupVisible()) << "the buy panel opens";

    // Far from every spot and from the recipe (the top-right corner): the first tap closes the
    // panel, the next one is a miss on the battlefield.
    Input::Get().InjectTapAtWorld({2.7f, 4.9f});
    RunSeconds(0.5f);
    EXPECT_FALSE(UIManager::Get().IsPopupVisible());
    Input::Get().InjectTapAtWorld({2.7f, 4.9f});
    MainLoop::Tick(1.0f / 60.0f);
    EXPECT_EQ(misses, 1);
    EXPECT_EQ(b.SelectedSpot(), nullptr);

    // With a tower standing the same tap asks for the upgrade panel and selects the tower.
    ASSERT_EQ(b.BuyTower(Spot(1), TowerType::CookieJar), Battle::BuyResult::Built);
    Input::Get().InjectTapAtWorld(WorldPosition(Spot(1)));
    MainLoop::Tick(1.0f / 60.0f);
    EXPECT_EQ(upgradeAsks, 1);
    RunSeconds(0.5f);
    EXPECT_EQ(b.SelectedTower(), Spot(1).GetTower());

    // Selling the tower leaves nothing selected behind.
    b.GetTowersController()->SellTower(Spot(1).GetTower());
    Spot(1).ClearTower();
    EXPECT_EQ(b.SelectedTower(), nullptr);
}

TEST_F(BattleTaps, ReloadingTheSceneBuildsAFreshBattleAndKeepsTheStatics) {
    Battle& first = LoadBattle();
    ASSERT_EQ(first.BuyTower(Spot(0), TowerType::CookieJar), Battle::BuyResult::Built);
    Battle::onEnterTheAppProcessed() = true;
    WorldSetup::SetWorld(WorldType::World1);
    const auto loadsBefore = SceneManager::Get().LoadCount();

    SceneManager::Get().LoadScene(MainScene::Name);
    MainLoop::Tick(1.0f / 60.0f);  // the load happens at the end of the frame

    EXPECT_EQ(SceneManager::Get().LoadCount(), loadsBefore + 1);
    Battle* second = MainScene::ActiveBattle();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->Initialized());
    // Towers placed since the last save belong to the old scene only.
    EXPECT_EQ(second->GetTowersController()->GetNumTowersPlaced(), 0);
    EXPECT_TRUE(Battle::onEnterTheAppProcessed());
    Battle::onEnterTheAppProcessed() = false;
}

}  // namespace
}  // namespace ok::test
