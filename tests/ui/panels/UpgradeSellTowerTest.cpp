/*
 * Exercises the panel that upgrades, sells and supercharges a selected tower, through injected
 * pointer input, named button presses and direct calls. A shared fixture places a cookie jar,
 * connects callbacks that count what the panel asks for, and opens the panel on it. By default an
 * upgrade is only counted, so the price stays put; a test can switch on real upgrades to let the
 * cost grow. BuildWithPanels and the coins come before opening the panel, and a frame must run
 * before the buttons reflect a change of coins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "towers/TowerProps.h"
#include "ui/panels/PanelsTestWorld.h"

namespace ok::test {
namespace {

class UpgradePanel : public PanelsTestWorld {
protected:
    // Places the jar, connects the callbacks and opens the panel in the order the battle's data
    // needs: the location picks the side and Fill writes the prices before Show. BuildWithPanels
    // must have run.
    Tower* OpenFor(Vec2 at = {0.0f, 2.0f}) {
        tower = towers->CreateTower(TowerType::CookieJar, at, false, false);
        EXPECT_NE(tower, nullptr);
        UpgradeSellTower* panel = upgrade();
        panel->upgradeButtonCallback = [this] {
            ++upgrades;
            upgradeFrames.push_back(ui->scene != nullptr ? frame : -1);
            // Without real upgrades the cost never rises, so a held button is limited by time
            // alone and not by money.
            if (realUpgrades) {
                towers->UpgradeTower(tower);
                // The level and the price have changed, so the panel is filled again.
                upgrade()->Fill(*tower, *towers);
            }
        };
        panel->sellButtonCallback = [this] { ++sales; };
        panel->FixLocation(at);
        panel->Fill(*tower, *towers);
        panel->Show();
        UIManager::Get().SetSelectedTower(tower);
        ui->Frames(1);
        return tower;
    }
    // The result is in canvas units. Injected pointer events need it converted with
    // CanvasToScreen, while TapCanvas takes it as it is.
    Vec2 ButtonCentre(std::string_view name) const {
        return upgrade()->GetGameObject().Find(name)->GetComponent<RectTransform>()->CanvasRect().Center();
    }
    void Frame() {
        // Counted before the frame runs, so an upgrade during that frame is recorded under its own
        // number.
        ++frame;
        ui->Frames(1);
    }

    Tower* tower = nullptr;
    bool realUpgrades = false;
    int upgrades = 0;
    int sales = 0;
    int frame = 0;
    std::vector<int> upgradeFrames;
};

TEST_F(UpgradePanel, HoldingUpgradeRepeatsFasterTheLongerItIsHeld) {
    BuildWithPanels();
    SetCoins(1000000, 0);
    OpenFor();
    // The pointer stays down until the matching InjectPointerUp, so the frames in between count as
    // holding.
    Input::Get().InjectPointerDown(Camera::Main().CanvasToScreen(ButtonCentre("UpgradeButton")));
    frame = 0;
    ui->Frames(1);  // the press
    ASSERT_EQ(upgrades, 1);
    upgradeFrames = {0};
    for (int i = 0; i < 8 * 60; ++i) Frame();

    // Held time at the end of frame f (the press frame counts).
    auto held = [](int f) { return static_cast<float>(f + 1) / 60.0f; };
    struct Band {
        float from, to;
        std::vector<int> gaps;
    };
    // Gaps are in frames at 60 a second: 12 or 13 are about 0.2 s, 6 or 7 about 0.1 s, then every
    // second frame and finally every frame. Two values are allowed where rounding can shift a
    // repeat by one frame.
    const Band bands[] = {{0.5f, 2.0f, {12, 13}}, {2.0f, 3.5f, {6, 7}}, {3.5f, 5.0f, {2}}, {5.0f, 8.0f, {1}}};
    ASSERT_GE(upgradeFrames.size(), 2u);
    // The first repeat needs the half second and then one full interval of 0.2 s, so it cannot
    // come before 0.7 s.
    EXPECT_GE(held(upgradeFrames[1]), 0.5f + 0.2f) << "nothing during the first half second";
    for (std::size_t i = 2; i < upgradeFrames.size(); ++i) {
        const float a = held(upgradeFrames[i - 1]), b = held(upgradeFrames[i]);
        for (const Band& band : bands) {
            // A gap is judged only when both upgrades lie in one band. The 0.05 s margin leaves
            // out gaps that start right at a change of pace: one starting at 2.03 s is skipped,
            // one at 2.06 s is checked.
            if (a >= band.from + 0.05f && b < band.to) {
                const int gap = upgradeFrames[i] - upgradeFrames[i - 1];
                EXPECT_NE(std::find(band.gaps.begin(), band.gaps.end(), gap), band.gaps.end())
                    << "gap " << gap << " at " << b << " s";
            }
        }
    }
    const int whileHeld = upgrades;
    Input::Get().InjectPointerUp(Camera::Main().CanvasToScreen(ButtonCentre("UpgradeButton")));
    ui->Frames(60);
    EXPECT_EQ(upgrades, whileHeld) << "the release stops the repeats and its click adds none";
    EXPECT_FALSE(upgrade()->GetLongPress()->buttonPressed);
    EXPECT_GE(ui->SoundCount("PurchaseSound"), 10);
}

TEST_F(UpgradePanel, HeldUpgradesStopWhenTheMoneyRunsOut) {
    BuildWithPanels();
    realUpgrades = true;
    SetCoins(400, 0);
    OpenFor();
    Input::Get().InjectPointerDown(Camera::Main().CanvasToScreen(ButtonCentre("UpgradeButton")));
    ui->Seconds(4.0f);
    EXPECT_GT(tower->Level, 2);
    // The hold ended for want of money: what is left does not pay for the next level.
    EXPECT_LT(CoinsManager::Get().SoftCoins(), towers->GetTowerUpgradeCost(*tower));
    EXPECT_FALSE(upgrade()->UpgradeButtonEnabled());
    const int level = tower->Level;
    const int calls = upgrades;
    // The pointer is still down here, so two more seconds of holding must not reach the callback.
    ui->Seconds(2.0f);
    EXPECT_EQ(tower->Level, level);
    EXPECT_EQ(upgrades, calls);
    Input::Get().InjectPointerUp(Camera::Main().CanvasToScreen(ButtonCentre("UpgradeButton")));
    ui->Frames(1);
}

TEST_F(UpgradePanel, ATapUpgradesOnceWhetherTappedOrPressedByName) {
    BuildWithPanels();
    SetCoins(1000000, 0);
    OpenFor();
    // A tap is both a press and a click, yet it must count once. Pressing by name has no pointer
    // at all and must count once too.
    ui->TapCanvas(ButtonCentre("UpgradeButton"));
    EXPECT_EQ(upgrades, 1);
    ASSERT_TRUE(ui->scene->FindButton("UpgradeButton")->Press());
    EXPECT_EQ(upgrades, 2);
    // Every label in flight: further upgrades still count, they just float nothing.
    for (int i = 0; i < 25; ++i) upgrade()->UIEvent_UpgradeButton();
    EXPECT_EQ(upgrades, 27);
    // The 25 quick upgrades use up the label pool, and the count still reaches 2 + 25 = 27.
    EXPECT_EQ(upgrade()->IdleUpgradeLabels(), 0u);
    ui->Seconds(0.5f);
    EXPECT_EQ(upgrade()->IdleUpgradeLabels(), UpgradeSellTower::kLabelPoolSize);
}

TEST_F(UpgradePanel, SellingTakesTwoTapsAndAnUpgradeInBetweenStartsOver) {
    BuildWithPanels();
    SetCoins(1000000, 0);
    OpenFor();
    GameObject& root = upgrade()->GetGameObject();
    const std::string price = TextOf(root, "SellButton/Price");
    EXPECT_EQ(price, NumberFormatter::Format(TowerProps::SellPrice(*tower, towers->GetNumTowersPlaced())));
    Button* sell = ui->scene->FindButton("SellButton");
    // The first press only arms the sale: the price turns into "Confirm" and loses its icon.
    ASSERT_TRUE(sell->Press());
    EXPECT_EQ(sales, 0);
    EXPECT_EQ(TextOf(root, "SellButton/Price"), "Confirm");
    EXPECT_FALSE(Active(root, "SellButton/Price/Icon"));
    ASSERT_TRUE(ui->scene->FindButton("UpgradeButton")->Press());
    EXPECT_FALSE(upgrade()->confirmSell);
    // The callback here does not refill the panel, so this brings the price and its icon back
    // after the upgrade.
    upgrade()->Fill(*tower, *towers);
    EXPECT_TRUE(Active(root, "SellButton/Price/Icon"));
    ASSERT_TRUE(sell->Press());
    EXPECT_EQ(sales, 0);
    ASSERT_TRUE(sell->Press());
    EXPECT_EQ(sales, 1);
    // Three presses of the sell button, one sound each; the upgrade is not among them.
    EXPECT_EQ(ui->SoundCount("ButtonToggle"), 3);
}

TEST_F(UpgradePanel, HidingCancelsAPendingSaleAndDeselects) {
    BuildWithPanels();
    OpenFor();
    int circleHidden = 0;
    upgrade()->hideRangeCircle = [&circleHidden] { ++circleHidden; };
    ASSERT_TRUE(ui->scene->FindButton("SellButton")->Press());
    upgrade()->Hide(true, nullptr);
    // The pending sale, the range circle and the selection are dropped at once. Only the panel
    // itself takes until the end of its animation to disappear.
    EXPECT_FALSE(upgrade()->confirmSell);
    EXPECT_EQ(circleHidden, 1);
    EXPECT_EQ(UIManager::Get().GetSelectedTower(), nullptr);
    EXPECT_FALSE(upgrade()->GetCancelClickCatcher()->GetGameObject().ActiveSelf());
    ui->Seconds(0.5f);
    EXPECT_FALSE(upgrade()->IsVisible());
}

TEST_F(UpgradePanel, FreeUpgradesStayEnabledWithoutMoney) {
    // Price and scale are both zeroed before the battle is built, so the upgrade costs 0 at the
    // tower's level.
    config->balance.towers[static_cast<std::size_t>(TowerType::CookieJar)].price = 0;
    config->balance.towers[static_cast<std::size_t>(TowerType::CookieJar)].price_scale = 0;
    BuildWithPanels();
    SetCoins(0, 0);
    OpenFor();
    ASSERT_EQ(towers->GetTowerUpgradeCost(*tower), 0u);
    EXPECT_EQ(TextOf(upgrade()->GetGameObject(), "UpgradeButton/Price"), "FREE");
    EXPECT_TRUE(upgrade()->UpgradeButtonEnabled());
    // The supercharge is paid in hard coins and is not free, so it stays disabled at 0.
    EXPECT_FALSE(upgrade()->SuperchargeButtonEnabled());
}

TEST_F(UpgradePanel, ButtonsFollowTheShownCounters) {
    BuildWithPanels();
    OpenFor();
    const uint64_t cost = towers->GetTowerUpgradeCost(*tower);
    // Each balance is one short of its price, so both buttons must refuse; the exact amounts below
    // are enough.
    SetCoins(cost - 1, towers->GetTotalSuperchargingCosts() - 1);
    ui->Frames(1);
    EXPECT_FALSE(upgrade()->UpgradeButtonEnabled());
    EXPECT_FALSE(upgrade()->SuperchargeButtonEnabled());
    // A refused upgrade does nothing at all.
    upgrade()->UIEvent_UpgradeButton();
    EXPECT_EQ(upgrades, 0);
    SetCoins(cost, towers->GetTotalSuperchargingCosts());
    ui->Frames(1);
    EXPECT_TRUE(upgrade()->UpgradeButtonEnabled());
    EXPECT_TRUE(upgrade()->SuperchargeButtonEnabled());
}

TEST_F(UpgradePanel, APaidSuperchargeShowsFifteenMinutesAndCountsDown) {
    BuildWithPanels();
    SetCoins(0, 100);
    OpenFor();
    upgrade()->superchargeButtonCallback = [this] { towers->ChargeTower(tower); };
    // Taken before the press, so a label in flight shows up as one fewer idle.
    const std::size_t idle = upgrade()->IdleSuperchargeLabels();
    ASSERT_TRUE(ui->scene->FindButton("SuperchargeButton")->Press());
    EXPECT_EQ(upgrade()->IdleSuperchargeLabels(), idle - 1);
    ui->Frames(1);
    EXPECT_EQ(TextOf(upgrade()->GetGameObject(), "TimeLeftText"), "15:00");
    for (int i = 0; i < 5 * 60; ++i) {
        // The first time passed is 1.25 times the second. After 300 frames the timer has lost 5
        // seconds and not 6.25, which would read 14:53, so the sped-up time does not shorten the
        // supercharge.
        Step(1.0f / 60.0f * 1.25f, 1.0f / 60.0f);
        ui->Frames(1);
    }
    EXPECT_EQ(TextOf(upgrade()->GetGameObject(), "TimeLeftText"), "14:55");
    ui->Seconds(0.5f);
    EXPECT_EQ(upgrade()->IdleSuperchargeLabels(), idle) << "the label returns after its flight";
}

// The text is cut to whole seconds, so 59.9 gives 00:59. Hours appear from 3600 and days from
// 86400: 90061 = 86400 + 3600 + 60 + 1 gives 01:01:01:01. Negative and non-finite times read
// 00:00.
TEST(UpgradePanelTimer, FormatsTheRemainingSupercharge) {
    struct Case {
        float seconds;
        const char* text;
    } const cases[] = {{900.0f, "15:00"},    {0.0f, "00:00"},       {59.9f, "00:59"},       {3599.0f, "59:59"},
                       {3600.0f, "01:00:00"}, {86399.0f, "23:59:59"}, {90061.0f, "01:01:01:01"}, {-5.0f, "00:00"},
                       {NAN, "00:00"},       {INFINITY, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(UpgradeSellTower::FormatTimer(c.seconds), c.text) << c.seconds;
}

TEST_F(UpgradePanel, OpensAtTheTopForTowersLowOnTheScreen) {
    BuildWithPanels();
    // The side depends on where the tower appears on the screen, so the camera is put back to its
    // default view first.
    Camera::Main().Reset();
    OpenFor({0.0f, -3.5f});
    EXPECT_TRUE(upgrade()->showAtTop);
    EXPECT_EQ(upgrade()->GetGameObject().Parent(), upgrade()->TopPlaceholder());
    // FixLocation alone moves the open panel to the other placeholder; it need not be shown again.
    upgrade()->FixLocation({0.0f, 3.0f});
    EXPECT_FALSE(upgrade()->showAtTop);
    EXPECT_EQ(upgrade()->GetGameObject().Parent(), upgrade()->BottomPlaceholder());
}

}  // namespace
}  // namespace ok::test
