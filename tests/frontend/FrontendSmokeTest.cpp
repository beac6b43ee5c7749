// The window over the real battle: a tower is bought, its upgrade panel opened, a wave lost and
// wound back. Every step's picture must be a real picture (many colours, no flat fill), and the
// pictures must differ where the screen changed while two pictures of one state stay alike, so
// the comparison cannot pass by itself.
#include <gtest/gtest.h>

#include "BattleWindow.h"
#include "battle/Battle.h"
#include "engine/GameObject.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"
#include "ui/panels/NewBuyTower.h"
#include "ui/panels/UpgradeSellTower.h"
#include "ui/UIManager.h"

namespace ok::test {
namespace {

using FrontendSmoke = BattleWindow;

void ExpectRealPicture(const Frame& f) {
    SCOPED_TRACE(f.name);
    ASSERT_FALSE(f.Empty());
    EXPECT_EQ(f.width, 540);
    EXPECT_EQ(f.height, 960);
    EXPECT_GT(f.DistinctColours(), 300u);
    EXPECT_LT(f.LargestFlatShare(), 0.5);
}

TEST_F(FrontendSmoke, BuyUpgradeLoseAndRewindEachShowOnScreen) {
    // Two pictures of the same moment: only idle motion may differ.
    StepSeconds(0.5);
    const Frame start = Render("0_start");
    const Frame again = Render("0_start_again");
    const double idle = start.ChangedShare(again);
    EXPECT_LT(idle, 0.03);

    TapSpot(0);
    StepSeconds(0.5);
    ASSERT_TRUE(UIManager::Get().GetBuyTower()->IsOpen());
    const Frame buyPanel = Render("1_buy_panel");

    ASSERT_TRUE(Press("BuyButton"));
    StepSeconds(0.5);
    ASSERT_NE(battle().GetTowerSpotManager()->GetTowerSpotById(0)->GetTower(), nullptr);
    ASSERT_FALSE(UIManager::Get().GetBuyTower()->IsVisible());
    const Frame built = Render("2_tower_built");

    // The tutorial keeps the first wave to building; the upgrade panel opens once it is cleared.
    ASSERT_TRUE(StepUntil([&] { return battle().GetCurrentWave() >= 2; }, 120.0f));
    StepSeconds(1.0);
    TapTower(0);
    StepSeconds(0.5);
    ASSERT_TRUE(UIManager::Get().GetUpgradeSellTower()->IsOpen());
    const Frame upgradePanel = Render("3_upgrade_panel");

    // Closed again with a tap beside it; then the lone tower holds out until a wave breaks through.
    TapWorld({0.0f, 1.2f});
    StepSeconds(0.5);
    ASSERT_FALSE(UIManager::Get().GetUpgradeSellTower()->IsVisible());
    ASSERT_TRUE(StepUntil([&] { return battle().GetLoseState().visible; }, 400.0f));
    Step(2);
    const Frame lost = Render("4_lost_flash");
    StepSeconds(1.0);
    const Frame losePanel = Render("5_lose_panel");

    ASSERT_TRUE(Press("CheckpointButton"));
    StepSeconds(0.5);
    ASSERT_TRUE(battle().GetVhsRewind().IsPlaying());
    const Frame rewind = Render("6_rewind");
    ASSERT_TRUE(StepUntil([&] { return !battle().GetVhsRewind().IsPlaying(); }, 5.0f));
    StepSeconds(0.5);
    const Frame resumed = Render("7_resumed");

    for (const Frame* f : {&start, &buyPanel, &built, &upgradePanel, &lost, &losePanel, &rewind, &resumed}) {
        ExpectRealPicture(*f);
    }

    // Each step changed the screen well beyond idle motion.
    const struct {
        const Frame& before;
        const Frame& after;
        double atLeast;
    } changes[] = {
        {start, buyPanel, 0.3},      // the buy panel over the battle, which is blurred behind it
        {buyPanel, built, 0.3},      // and gone again
        {start, built, 0.05},        // the tower on its spot, the first wave on the path
        {built, upgradePanel, 0.1},  // the upgrade panel (and the second wave walking)
        {built, losePanel, 0.25},    // the lose panel
        {rewind, resumed, 0.5},      // the tape look over everything
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.before.name + " -> " + c.after.name);
        EXPECT_GT(c.before.ChangedShare(c.after), std::max(c.atLeast, 4.0 * idle));
    }

    // The loss flashes the screen's edges red; a second later they are back to normal.
    const int w = lost.width, h = lost.height, band = 12;
    const double edgeLost = (lost.MeanRedness(0, 0, w, band) + lost.MeanRedness(0, h - band, w, h) +
                             lost.MeanRedness(0, 0, band, h) + lost.MeanRedness(w - band, 0, w, h)) / 4;
    const double edgeLater = (losePanel.MeanRedness(0, 0, w, band) + losePanel.MeanRedness(0, h - band, w, h) +
                              losePanel.MeanRedness(0, 0, band, h) + losePanel.MeanRedness(w - band, 0, w, h)) / 4;
    EXPECT_GT(edgeLost, edgeLater + 0.2);
    EXPECT_NEAR(lost.MeanRedness(w / 3, h / 3, 2 * w / 3, 2 * h / 3), losePanel.MeanRedness(w / 3, h / 3, 2 * w / 3, 2 * h / 3),
                0.05);

    // The rewind washes the colours out.
    EXPECT_LT(rewind.MeanSaturation(0, 0, w, h), resumed.MeanSaturation(0, 0, w, h) * 0.85);
}

}  // namespace
}  // namespace ok::test
