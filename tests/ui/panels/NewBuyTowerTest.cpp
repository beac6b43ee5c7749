/*
 * Drives the tower purchase panel by pressing its icons and buttons, then reads back what it shows
 * and what reaches its callback. A table of cases sets one kind's prices, pieces, placed towers
 * and coins and checks the resulting buttons, badge, progress and texts; the later tests follow
 * buying, the forced first purchase, unlocking, the opening scroll and the figures text. Prices
 * and limits are written to the shared configuration before BuildWithPanels, while coins, pieces
 * and unlocks come after it, because building resets the unlocks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Image.h"
#include "ui/panels/PanelsTestWorld.h"
#include "ui/panels/TowerKindFigures.h"

namespace ok::test {
namespace {

// The table tests this one kind. Its value, cast to an index, also finds its entry in the
// balance's towers.
constexpr TowerType kKind = TowerType::Catapult;

// One row of the table: first the balance and what the player has, then what the panel must show
// for it.
struct BuyCase {
    const char* name;
    int piecesUnlock;
    int rcUnlock;
    int owned;
    bool unlocked;
    int placed;
    int maxNumber;
    uint64_t hard;
    // What the panel shows for the kind.
    bool buyShown;
    bool unlockShown;
    // This flag and the next are compared only in rows where the unlock section is shown.
    bool piecesEnabled;
    bool hardEnabled;
    const char* badge;
    bool badgeShown;
    bool blackAndWhite;
    float opacity;
    // Null means that the progress bar is hidden, and `fill` is then not looked at.
    const char* progress;
    float fill;
    const char* description;  // null: hidden
};

// PanelsTestWorld is already a test fixture, so the parameter is added through WithParamInterface
// rather than through a second fixture base.
class BuyPanelTable : public PanelsTestWorld, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyPanelTable, ShowsWhatTheKindAllows) {
    const BuyCase& c = GetParam();
    // A reference into the shared configuration: what is written here is in place when the battle
    // and the panels are built below.
    GameConfig::Tower& entry = config->balance.towers[static_cast<std::size_t>(kKind)];
    entry.pieces_unlock = c.piecesUnlock;
    entry.rc_unlock = c.rcUnlock;
    entry.max_number = c.maxNumber;
    entry.name = "Catapult";
    entry.description = "Hurls a rock over the crowd";
    entry.damage = 10.0f;
    entry.range = 2.5f;
    // The reload is in seconds, so 0.5 gives the 2 shots/s expected at the end.
    entry.reload = 0.5f;
    entry.splash = 0.0f;  // one enemy a shot: the figures below are for a single target
    entry.hit_limit = 1;
    BuildWithPanels();
    SetCoins(0, c.hard);
    SetPieces(kKind, c.owned);
    // The unlock has to come after BuildWithPanels, which resets the unlocks.
    if (c.unlocked) unlocks.UnlockTower(static_cast<int>(kKind), false);
    // The towers stand half a unit apart, at x 0, 0.5 and 1 for three of them, and are placed
    // before the panel opens so that its badge counts them.
    for (int i = 0; i < c.placed; ++i) ASSERT_NE(towers->CreateTower(kKind, {0.5f * static_cast<float>(i), 1.0f}, false, false), nullptr);

    NewBuyTower* panel = buy();
    ui->Open(panel);
    TowerIcon* icon = panel->IconOf(kKind);
    ASSERT_NE(icon, nullptr);
    // Pressing the icon highlights the kind. The buttons and texts read from the root below belong
    // to whichever kind is highlighted.
    ASSERT_TRUE(icon->GetButton()->Press());
    const GameObject& root = panel->GetGameObject();

    EXPECT_EQ(Active(root, "BuyButton"), c.buyShown);
    EXPECT_EQ(Active(root, "BuySection"), c.unlockShown);
    if (c.unlockShown) {
        EXPECT_EQ(Interactable(root, "BuySection/UnlockPiecesButton"), c.piecesEnabled);
        EXPECT_EQ(Interactable(root, "BuySection/UnlockHardButton"), c.hardEnabled);
        // The button names the full price, not what is still missing: with 20 of 50 pieces it says
        // 50.
        EXPECT_EQ(TextOf(root, "BuySection/UnlockPiecesButton/UnlockPiecesPrice"), std::to_string(c.piecesUnlock));
    }
    EXPECT_EQ(icon->numTowersLeft->value, c.badge);
    EXPECT_EQ(icon->numTowersLeftIcon->ActiveSelf(), c.badgeShown);
    EXPECT_EQ(icon->IsBlackAndWhite(), c.blackAndWhite);
    EXPECT_FLOAT_EQ(icon->Opacity(), c.opacity);
    EXPECT_EQ(icon->progressBar->ActiveSelf(), c.progress != nullptr);
    if (c.progress != nullptr) {
        EXPECT_EQ(icon->progressBarText->value, c.progress);
        EXPECT_NEAR(icon->progressBarFill->fillAmount, c.fill, 1e-6f);
    }
    // Every kind tells what it does and its figures at the level it is built at, locked or not.
    EXPECT_TRUE(Active(root, "TowerShortDescriptionText"));
    // A row without a description expects the kind's own text from the balance; at its maximum the
    // kind shows the notice instead.
    EXPECT_EQ(TextOf(root, "TowerShortDescriptionText"), c.description != nullptr ? c.description : "Hurls a rock over the crowd");
    EXPECT_EQ(TextOf(root, "TowerStatsText"), "Damage 10 \u00b7 Range 2.5 \u00b7 2 shots/s");
    EXPECT_EQ(TextOf(root, "TowerNameText"), "Catapult");
}

// With 20 of 50 pieces and 50 of 100 hard coins neither unlock button works, and the bar stands at
// 20/50 = 0.4. Owning 60 pieces is capped at 50/50. A locked kind is black and white and hides its
// badge. Otherwise the badge is the maximum less the placed towers: 3 - 1 = 2, and 3 - 3 = 0 takes
// the buy button away and fades the icon to half. A pieces price of 0 makes the kind buyable
// without an unlock.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BuyPanelTable,
    ::testing::Values(
        BuyCase{"NoUnlockNeeded", 0, 0, 0, false, 0, 3, 0, true, false, false, false, "3", true, false, 1.0f, nullptr, 0, nullptr},
        BuyCase{"LockedTwentyOfFifty", 50, 100, 20, false, 0, 3, 50, false, true, false, false, "0", false, true, 1.0f, "20/50",
                0.4f, nullptr},
        BuyCase{"LockedAndAffordable", 50, 100, 60, false, 0, 3, 100, false, true, true, true, "0", false, true, 1.0f, "50/50",
                1.0f, nullptr},
        BuyCase{"UnlockedWithOnePlaced", 50, 100, 0, true, 1, 3, 0, true, false, false, false, "2", true, false, 1.0f, nullptr,
                0, nullptr},
        BuyCase{"AtItsMaximum", 0, 0, 0, false, 3, 3, 0, false, false, false, false, "0", true, false, 0.5f, nullptr, 0,
                "Reached max amount of \nCatapults"}),
    [](const ::testing::TestParamInfo<BuyCase>& info) { return std::string(info.param.name); });

TEST_F(PanelsTestWorld, BuyingHandsTheHighlightedKindToTheBattle) {
    BuildWithPanels();
    std::vector<TowerType> bought;
    buy()->buyButtonCallback = [&bought](TowerType kind) { bought.push_back(kind); };
    ui->Open(buy());
    // The cookie jar is highlighted on opening without a tap, so the first purchase below is a
    // jar.
    EXPECT_EQ(buy()->HighlightedTowerIcon()->towerType, TowerType::CookieJar);
    ASSERT_TRUE(ui->scene->FindButton("BuyButton")->Press());
    ASSERT_TRUE(buy()->IconOf(TowerType::Toaster)->GetButton()->Press());
    EXPECT_EQ(buy()->HighlightedTowerIcon()->towerType, TowerType::Toaster);
    EXPECT_TRUE(buy()->IconOf(TowerType::Toaster)->starburst->ActiveSelf());
    EXPECT_FALSE(buy()->IconOf(TowerType::CookieJar)->starburst->ActiveSelf());
    // The same button now hands over the toaster: the kind is taken from the highlight at the
    // moment of the press.
    ASSERT_TRUE(ui->scene->FindButton("BuyButton")->Press());
    EXPECT_EQ(bought, (std::vector<TowerType>{TowerType::CookieJar, TowerType::Toaster}));
}

// A buy tapped while the panel is still opening would build a tower behind a panel that then
// cannot close; it is ignored until the panel stands.
TEST_F(PanelsTestWorld, BuyingWhileThePanelOpensIsIgnored) {
    BuildWithPanels();
    int bought = 0;
    buy()->buyButtonCallback = [&bought](TowerType) { ++bought; };
    // Show with a single frame leaves the panel in the middle of its opening, where Open would
    // have brought it to rest.
    buy()->Show();
    ui->Frames(1);
    ui->scene->FindButton("BuyButton")->Press();
    EXPECT_EQ(bought, 0);
    // Half a second is enough for the opening to finish, after which the same button buys.
    ui->Seconds(0.5f);
    ASSERT_TRUE(ui->scene->FindButton("BuyButton")->Press());
    EXPECT_EQ(bought, 1);
}

// Moving the tutorial on is the purchase's own doing (the place-tower action).
TEST_F(PanelsTestWorld, TheForcedPurchasePulsesTheBuyButtonAndHidesCloseUntilDone) {
    BuildWithPanels();
    bool forcing = true;
    // The lambda reads the local flag at each call, so changing `forcing` later is enough to end
    // the forcing.
    UiTutorial::isForcingFirstBuy() = [&forcing] { return forcing; };
    ui->Open(buy());
    EXPECT_TRUE(buy()->BuyButtonPulsing());
    EXPECT_FALSE(Active(buy()->GetGameObject(), "CloseButton"));
    forcing = false;
    // The panel is hidden and opened again before the second check, so the ended forcing is looked
    // at on a fresh opening.
    buy()->Hide(false, nullptr);
    ui->Seconds(0.5f);
    ui->Open(buy());
    EXPECT_FALSE(buy()->BuyButtonPulsing());
    EXPECT_TRUE(Active(buy()->GetGameObject(), "CloseButton"));
}

TEST_F(PanelsTestWorld, UnlockingWithPiecesKeepsThemAndWithRainbowCookiesPaysThem) {
    config->balance.towers[static_cast<std::size_t>(TowerType::Toaster)].pieces_unlock = 30;
    config->balance.towers[static_cast<std::size_t>(TowerType::Toaster)].rc_unlock = 200;
    config->balance.towers[static_cast<std::size_t>(TowerType::Gatling)].pieces_unlock = 30;
    config->balance.towers[static_cast<std::size_t>(TowerType::Gatling)].rc_unlock = 200;
    BuildWithPanels();
    SetCoins(0, 250);
    // Only the toaster has its 30 pieces. The 250 hard coins cover one unlock at 200, which is
    // left for the Gatling.
    SetPieces(TowerType::Toaster, 30);
    ui->Open(buy());
    GameObject& root = buy()->GetGameObject();

    ASSERT_TRUE(buy()->IconOf(TowerType::Toaster)->GetButton()->Press());
    ASSERT_TRUE(root.Find("BuySection/UnlockPiecesButton")->GetComponent<Button>()->Press());
    EXPECT_TRUE(unlocks.IsTowerUnlocked(static_cast<int>(TowerType::Toaster)));
    // The pieces are a threshold and not a payment: all 30 are still there after the unlock.
    EXPECT_EQ(CardsManager::Get().GetCardCount(CurrencyCardType::Puzzle(TowerType::Toaster)), 30);
    EXPECT_TRUE(Active(root, "BuyButton"));
    EXPECT_FALSE(buy()->IconOf(TowerType::Toaster)->IsBlackAndWhite());
    EXPECT_EQ(ui->SoundCount("RewardPopup"), 1);

    ASSERT_TRUE(buy()->IconOf(TowerType::Gatling)->GetButton()->Press());
    EXPECT_FALSE(Interactable(root, "BuySection/UnlockPiecesButton"));
    // A refused tap (no pieces) changes nothing, even when pressed anyway.
    buy()->UIEvent_UnlockButtonPuzzlePieces();
    EXPECT_FALSE(unlocks.IsTowerUnlocked(static_cast<int>(TowerType::Gatling)));
    ASSERT_TRUE(root.Find("BuySection/UnlockHardButton")->GetComponent<Button>()->Press());
    EXPECT_TRUE(unlocks.IsTowerUnlocked(static_cast<int>(TowerType::Gatling)));
    // 250 - 200 = 50, which also shows that unlocking the toaster with pieces cost no hard coins.
    EXPECT_EQ(Resources::Get().Hard, 50u);
    // One sound for each unlock; the refused tap in between added none.
    EXPECT_EQ(ui->SoundCount("RewardPopup"), 2);
}

TEST_F(PanelsTestWorld, TheFirstShowingsRollTheListUpFromTheBottom) {
    BuildWithPanels();
    for (int showing = 1; showing <= 5; ++showing) {
        buy()->Show();
        // The first four showings start at the bottom (0) and roll up to the top (1). The fifth
        // opens at the top at once.
        if (showing <= 4) {
            EXPECT_FLOAT_EQ(buy()->ScrollPosition(), 0.0f) << showing;
            ui->Seconds(0.4f);
            EXPECT_FLOAT_EQ(buy()->ScrollPosition(), 0.0f) << "waits half a second";
            // 0.9 seconds after the showing, the wait and the roll are both over.
            ui->Seconds(0.5f);
            EXPECT_FLOAT_EQ(buy()->ScrollPosition(), 1.0f);
            EXPECT_FALSE(buy()->AutoScroll());
        } else {
            EXPECT_FLOAT_EQ(buy()->ScrollPosition(), 1.0f);
            ui->Seconds(0.5f);
        }
        buy()->Hide(false, nullptr);
        // The hiding must be finished before the next Show, since a showing asked for during an
        // animation is refused and would not be counted.
        ui->Seconds(0.5f);
    }
    EXPECT_EQ(Preferences::Get().GetInt(NewBuyTower::ShowBuyTowerKey), 5);
    // A showing refused during another panel's animation is not counted.
    UIManager::Get().GetShopPanel()->Show();
    buy()->Show();
    EXPECT_FALSE(buy()->IsVisible());
    EXPECT_EQ(Preferences::Get().GetInt(NewBuyTower::ShowBuyTowerKey), 5);
}

}  // namespace
}  // namespace ok::test

namespace ok::test {
namespace {

// A kind that splashes or reaches several enemies says so beside its figures.
TEST_F(PanelsTestWorld, AKindThatReachesSeveralEnemiesSaysHowMany) {
    // The reference stays valid through the test, so the loop below can change splash and hit
    // limit after the panels are built and the next figures use them.
    GameConfig::Tower& entry = config->balance.towers[static_cast<std::size_t>(TowerType::Catapult)];
    entry.damage = 10.0f;
    entry.range = 2.5f;
    entry.reload = 0.5f;
    BuildWithPanels();
    struct Case {
        float splash;
        int hitLimit;
        const char* tail;
    };
    // One target adds nothing. A limit above one is named, as "hits up to" without splash and as
    // "splash up to" with it. A splash with a limit of 0 has no number to name.
    for (const Case c : {Case{0.0f, 1, ""}, Case{0.0f, 4, " \u00b7 hits up to 4"}, Case{0.8f, 6, " \u00b7 splash up to 6"},
                         Case{0.8f, 0, " \u00b7 splash"}}) {
        entry.splash = c.splash;
        entry.hit_limit = c.hitLimit;
        EXPECT_EQ(TowerKindFigures(TowerType::Catapult, nullptr, 1), std::string("Damage 10 \u00b7 Range 2.5 \u00b7 2 shots/s") + c.tail);
    }
}

}  // namespace
}  // namespace ok::test
