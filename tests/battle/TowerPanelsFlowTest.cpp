/*
 * Plays the tower panels end to end: taps go in as world positions, buttons are pressed by name,
 * and the main loop is advanced so the game can react before anything is checked. The fixture
 * clears the global state, loads the real battle scene and takes from it the battle and the
 * component that links its panels to it. One test follows a single tower through buying,
 * upgrading, closing the panel and selling; the other checks that a tap on a free spot swaps one
 * panel for the other.
 */
#include <gtest/gtest.h>

#include "battle/Battle.h"
#include "battle/MainScene.h"
#include "battle/tutorial/TutorialManager.h"
#include "app/GameSession.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "economy/CoinsManager.h"
#include "ui/CancelClickCatcher.h"
#include "engine/Input.h"
#include "engine/MainLoop.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "platform/Preferences.h"
#include "support/TempDataFolder.h"
#include "towers/Tower.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"
#include "towers/TowerUnlocksManager.h"
#include "towers/TowersController.h"
#include "ui/panels/NewBuyTower.h"
#include "battle/TowerPanelsFlow.h"
#include "ui/panels/UpgradeSellTower.h"
#include "ui/PanelsBuilder.h"
#include "ui/UIManager.h"
#include "ui/UiSound.h"

namespace ok::test {
namespace {

// The shipped battle with the interface wired the way the game wires it, played by taps.
class TowerPanelsFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Session, preferences and interface are global and outlive a test, so they are cleared
        // before the scene loads; the fixed seed makes the random draws repeat.
        GameSession::End();
        Random::Shared().InitState(1234);
        Preferences::Reset();
        UIManager::Reset();
        MainScene::Register();
        // A failed ASSERT here leaves SetUp and the test body is skipped, so the tests can use
        // battle and flow without null checks.
        ASSERT_TRUE(SceneManager::Get().LoadSceneImmediate(MainScene::Name));
        battle = MainScene::ActiveBattle();
        ASSERT_NE(battle, nullptr);
        Scene& scene = *SceneManager::Get().ActiveScene();
        // The battle scene builds its panels and wires them to the battle itself.
        GameObject* uiRoot = scene.Find("UI");
        ASSERT_NE(uiRoot, nullptr);
        flow = uiRoot->GetComponent<TowerPanelsFlow>();
        ASSERT_NE(flow, nullptr);
        // A player past the tutorial, which would hold taps on towers during its first wave.
        battle->GetTutorial()->SetState(TutorialState::TUTORIAL_DONE);
        MainLoop::Advance(0.1f);
    }
    void TearDown() override {
        UIManager::Reset();
        GameSession::End();
        Preferences::Reset();
    }

    // Dereferences the lookup unchecked, so the id must belong to an existing spot.
    TowerSpot& Spot(int id) const { return *battle->GetTowerSpotManager()->GetTowerSpotById(id); }
    void TapSpot(int id) {
        const Vec3 p = Spot(id).GetTransform().Position();
        Input::Get().InjectTapAtWorld({p.x, p.y});
        MainLoop::Advance(0.5f);
    }
    // False means either that the active scene has no such button or that the button refused the
    // press.
    bool Press(std::string_view button) {
        Button* b = SceneManager::Get().ActiveScene()->FindButton(button);
        return b != nullptr && b->Press();
    }
    // A point of the battlefield with nothing to tap and no panel over it.
    void TapEmptyField() {
        // Tries 17 rows of 21 points; a step of 0.25 is exact in a float, so both edges are
        // included.
        for (float y = -2.0f; y <= 2.0f; y += 0.25f) {
            for (float x = -2.5f; x <= 2.5f; x += 0.25f) {
                const Vec2 canvas = Camera::Main().WorldToCanvas({x, y});
                // The topmost interface hit must be the click catcher itself, so the tap reaches
                // neither a panel nor something clickable in the world.
                if (Physics2D::RaycastClickable({x, y}) == nullptr && EventSystem::RaycastUI(canvas) != nullptr &&
                    EventSystem::RaycastUI(canvas)->GetComponent<CancelClickCatcher>() != nullptr) {
                    Input::Get().InjectTapAtWorld({x, y});
                    MainLoop::Advance(0.5f);
                    return;
                }
            }
        }
        // FAIL returns only from this helper; the calling test carries on and its next checks run
        // without a tap.
        FAIL() << "no empty point on the battlefield";
    }

    TempDataFolder data;
    Battle* battle = nullptr;
    TowerPanelsFlow* flow = nullptr;
};

TEST_F(TowerPanelsFlowTest, BuildUpgradeAndSellATowerByTapsAndButtons) {
    UIManager& ui = UIManager::Get();
    TapSpot(0);
    ASSERT_TRUE(ui.GetBuyTower()->IsVisible());
    EXPECT_TRUE(ui.UIShouldPauseGame());
    EXPECT_EQ(flow->BuySpot(), &Spot(0));

    ASSERT_TRUE(Press("BuyButton"));
    MainLoop::Advance(0.5f);
    Tower* tower = Spot(0).GetTower();
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->TowerType, TowerType::CookieJar);
    EXPECT_FALSE(ui.GetBuyTower()->IsVisible());

    TapSpot(0);
    UpgradeSellTower* panel = ui.GetUpgradeSellTower();
    ASSERT_TRUE(panel->IsVisible());
    EXPECT_EQ(ui.GetSelectedTower(), tower);
    EXPECT_FALSE(ui.UIShouldPauseGame());
    const int level = tower->Level;
    // Coins are added so that the price cannot be what stops the upgrade.
    CoinsManager::Get().AddSoftCoinsWithoutAnimation(100000);
    MainLoop::Advance(0.1f);
    ASSERT_TRUE(Press("UpgradeButton"));
    EXPECT_EQ(tower->Level, level + 1);

    // A tap beside the panel closes it; the tower stays.
    TapEmptyField();
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(ui.GetSelectedTower(), nullptr);
    ASSERT_EQ(Spot(0).GetTower(), tower);

    TapSpot(0);
    ASSERT_TRUE(panel->IsVisible());
    // Selling takes two presses: the first leaves the tower standing, the second removes it.
    ASSERT_TRUE(Press("SellButton"));
    EXPECT_NE(Spot(0).GetTower(), nullptr);
    ASSERT_TRUE(Press("SellButton"));
    MainLoop::Advance(0.5f);
    EXPECT_EQ(Spot(0).GetTower(), nullptr);
    EXPECT_EQ(battle->GetTowersController()->GetNumTowersPlaced(), 0);
    EXPECT_FALSE(panel->IsVisible());
}

TEST_F(TowerPanelsFlowTest, ATapOnAnotherEmptySpotMovesFromTheUpgradePanelToTheBuyPanel) {
    UIManager& ui = UIManager::Get();
    ASSERT_EQ(battle->BuyTower(Spot(0), TowerType::CookieJar), Battle::BuyResult::Built);
    TapSpot(0);
    ASSERT_TRUE(ui.GetUpgradeSellTower()->IsVisible());
    int other = -1;
    // Takes the lowest unlocked id from 1 to 7, since spot 0 holds the tower; other stays -1 if
    // there is none.
    for (int id = 1; id < 8 && other < 0; ++id) {
        TowerSpot* s = battle->GetTowerSpotManager()->GetTowerSpotById(id);
        if (s != nullptr && !s->Locked) other = id;
    }
    ASSERT_GE(other, 0);
    TapSpot(other);
    EXPECT_FALSE(ui.GetUpgradeSellTower()->IsVisible());
    EXPECT_TRUE(ui.GetBuyTower()->IsVisible());
    EXPECT_EQ(flow->BuySpot(), &Spot(other));
}

}  // namespace
}  // namespace ok::test
