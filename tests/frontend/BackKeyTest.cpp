// Escape and the phone's back button do what a tap beside the topmost panel does: a dismissable
// panel closes, the upgrade panel closes through its own catcher, the lose panel stays.
#include <gtest/gtest.h>

#include "BattleWindow.h"
#include "battle/Battle.h"
#include "engine/GameObject.h"
#include "frontend/sdl/BackKey.h"
#include "ui/panels/NewBuyTower.h"
#include "ui/panels/UpgradeSellTower.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"

namespace ok::test {
namespace {

using BackKeyTest = BattleWindow;

TEST_F(BackKeyTest, WhileTheFirstPurchaseIsForcedTheBuyPanelStays) {
    // No tower has been bought yet, so this tap opens the buy panel in its forced state, where
    // Escape must leave it open.
    TapSpot(0);
    StepSeconds(0.5);
    Popup* buy = UIManager::Get().GetBuyTower();
    ASSERT_TRUE(buy->IsOpen());
    Key(SDLK_ESCAPE);
    StepSeconds(0.5);
    EXPECT_TRUE(buy->IsOpen());
}

TEST_F(BackKeyTest, BackClosesTheBuyPanelAndOtherKeysDoNot) {
    BuildFirstTowerAndClearWave1();
    // The order matters: the first two keys leave the panel open for the next case, while Escape
    // closes it, so the back button's case has to open it again.
    const struct {
        SDL_Keycode key;
        bool closes;
    } cases[] = {{SDLK_a, false}, {SDLK_SPACE, false}, {SDLK_ESCAPE, true}, {SDLK_AC_BACK, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        Popup* buy = UIManager::Get().GetBuyTower();
        if (!buy->IsOpen()) {
            // Spot 0 already holds the first tower, so an empty spot is tapped to get the buy
            // panel.
            TapSpot(1);
            StepSeconds(0.5);
        }
        ASSERT_TRUE(buy->IsOpen());
        EXPECT_EQ(BackKey::TopmostOpenPopup(), buy);
        Key(c.key);
        // Half a second lets the closing finish, since the check is on visibility and not just on
        // the open state.
        StepSeconds(0.5);
        EXPECT_EQ(buy->IsVisible(), !c.closes);
    }
    // With nothing open the key does nothing at all.
    EXPECT_EQ(BackKey::TopmostOpenPopup(), nullptr);
    // False tells the caller that the key was not used.
    EXPECT_FALSE(BackKey::Press());
}

TEST_F(BackKeyTest, TheTopmostOfTwoPanelsClosesFirst) {
    BuildFirstTowerAndClearWave1();
    Popup* settings = UIManager::Get().GetSettingsPanel();
    Popup* shop = UIManager::Get().GetShopPanel();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(shop, nullptr);
    settings->Show();
    StepSeconds(0.5);
    // The shop is opened second and so lies on top. One Escape must close it alone, and the
    // settings wait for the next.
    shop->Show();
    StepSeconds(0.5);
    ASSERT_TRUE(settings->IsOpen());
    ASSERT_TRUE(shop->IsOpen());
    Key(SDLK_ESCAPE);
    StepSeconds(0.5);
    EXPECT_FALSE(shop->IsVisible());
    EXPECT_TRUE(settings->IsOpen());
    Key(SDLK_ESCAPE);
    StepSeconds(0.5);
    EXPECT_FALSE(settings->IsVisible());
}

TEST_F(BackKeyTest, TheUpgradePanelClosesButTheLosePanelStays) {
    BuildFirstTowerAndClearWave1();
    TapTower(0);
    StepSeconds(0.5);
    UpgradeSellTower* upgrade = UIManager::Get().GetUpgradeSellTower();
    ASSERT_TRUE(upgrade->IsOpen());
    ASSERT_NE(BackKey::TopmostOpenPopup(), nullptr);
    // The panel is told by its object's name here, not by comparing pointers as with the other
    // panels.
    EXPECT_EQ(BackKey::TopmostOpenPopup()->GetGameObject().Name(), "UpgradeSellTower");
    Key(SDLK_ESCAPE);
    StepSeconds(0.5);
    EXPECT_FALSE(upgrade->IsVisible());

    // Nobody defends beyond the first tower, so the battle is left to run until it is lost, for at
    // most 400 simulated seconds.
    ASSERT_TRUE(StepUntil([&] { return battle().GetLoseState().visible; }, 400.0f));
    // The lose state shows before its panel is checked; the extra second gives the panel time to
    // open.
    StepSeconds(1.0);
    Popup* lose = UIManager::Get().GetLoseGame();
    ASSERT_TRUE(lose->IsOpen());
    EXPECT_EQ(BackKey::TopmostOpenPopup(), lose);
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        Key(key);
        StepSeconds(0.5);
        EXPECT_TRUE(lose->IsOpen());
        // The battle's own state is checked too, so a key that dismissed the loss but left the
        // panel up would be noticed.
        EXPECT_TRUE(battle().GetLoseState().visible);
    }
}

}  // namespace
}  // namespace ok::test
