// Spots opening by wave, their labels and looks, taps, and the towers standing on them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Clickable.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "support/EconomyWorld.h"
#include "towers/Tower.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"
#include "towers/TowerViewSprite.h"

namespace ok {
namespace {

// A spot built the way the "TowerSpot" template describes it.
GameObject& MakeSpot(GameObject& parent, Vec2 at) {
    GameObject& spot = parent.CreateChild("TowerSpot");
    spot.GetTransform().SetLocalPosition({at, 4.0f});
    Sprite& base = spot.AddComponent<Sprite>();
    base.id = "world/Spot";
    // Green is 0.9 here and 0.5 on the locked sprite, so the tests can tell from the base sprite's
    // colour whether the open look has come back.
    base.color = Color(1.0f, 0.9f, 0.8f, 1.0f);
    spot.AddComponent<Clickable>();
    spot.CreateChild("TowerLocation").GetTransform().SetLocalPosition({0, 0.1f, 0});
    GameObject& label = spot.CreateChild("LockedLevelText");
    label.AddComponent<Text>();
    // Label and locked sprite start hidden, so a label seen by a test was switched on by the
    // spot's own code.
    label.SetActive(false);
    GameObject& locked = spot.CreateChild("LockedSprite");
    locked.AddComponent<Sprite>().id = "world/SpotLocked";
    locked.GetComponent<Sprite>()->color = Color(0.5f, 0.5f, 0.5f, 1.0f);
    locked.SetActive(false);
    // Added last, when the sprites, the Clickable and the named children are already in place.
    spot.AddComponent<TowerSpot>();
    return spot;
}

// Replaces the spot list of world 0 only; the rest of the economy balance stays as the helper
// makes it.
GameConfig::Root BalanceWithSpots(std::vector<GameConfig::TowerSpot> spots) {
    GameConfig::Root root = test::MakeEconomyBalance();
    root.balance.worlds[0].tower_spots = std::move(spots);
    return root;
}

class TowerSpotsTest : public testing::Test {
protected:
    // Each pair is a spot id and the wave that opens it. Spots not listed are open from the start,
    // so by default 0 to 3 are open, 4 waits for wave 5 and 5 for wave 10. Derived fixtures pass
    // their own list.
    explicit TowerSpotsTest(std::vector<GameConfig::TowerSpot> spots = {{4, 5}, {5, 10}})
        : world(BalanceWithSpots(std::move(spots))) {}

    // The spots must exist before Init, which collects them from the parent's children. Build(6)
    // gives the ids 0 to 5.
    void Build(int count) {
        for (int i = 0; i < count; ++i) MakeSpot(parent, {static_cast<float>(i), 1.0f});
        manager.Init(parent);
    }
    // The id must be one that Build created: the lookup gives null for an unknown id, and the
    // result is dereferenced unchecked.
    TowerSpot& Spot(int id) { return *manager.GetTowerSpotById(id); }
    std::vector<bool> LockedFlags() const {
        std::vector<bool> flags;
        for (const TowerSpot* s : manager.GetTowerSpots()) flags.push_back(s->Locked);
        return flags;
    }

    // Members are destroyed in reverse order, so the manager goes first, then the spots under the
    // parent, and the economy world last.
    test::EconomyWorld world;
    GameObject parent{"TowerSpots"};
    TowerSpotManager manager;
};

TEST_F(TowerSpotsTest, SpotsOpenAsTheirWavesAreReached) {
    Build(6);
    EXPECT_EQ(LockedFlags(), (std::vector<bool>{false, false, false, false, true, true}));
    EXPECT_EQ(Spot(4).lockedLevelText()->value, "Wave\n5");
    EXPECT_EQ(Spot(5).lockedLevelText()->value, "Wave\n10");
    EXPECT_TRUE(Spot(4).lockedLevelText()->GetGameObject().ActiveSelf());
    // A locked spot shows its look through the base sprite, which takes over the locked picture's
    // id; opening the spot puts the original id and colour back.
    EXPECT_EQ(Spot(4).baseSprite()->id, "world/SpotLocked");
    EXPECT_EQ(Spot(0).baseSprite()->id, "world/Spot");

    // Battle set-up at the first visit.
    manager.UnlockTowerSpotsUpToWave(0 + 1, true);
    // Wave 1 is below both 5 and 10, so the listed spots stay locked and the unlisted ones stay
    // open even though locking was asked for.
    EXPECT_EQ(LockedFlags(), (std::vector<bool>{false, false, false, false, true, true}));

    // Completing wave 4, whose reward is spot 4: only exact matches open.
    EXPECT_FALSE(manager.UnlockTowerSpots(4));
    // The result says whether a spot opened on this call, so the same wave gives false the second
    // time.
    EXPECT_TRUE(manager.UnlockTowerSpots(5));
    EXPECT_FALSE(manager.UnlockTowerSpots(5));
    EXPECT_EQ(LockedFlags(), (std::vector<bool>{false, false, false, false, false, true}));
    EXPECT_FALSE(Spot(4).lockedLevelText()->GetGameObject().ActiveSelf());
    EXPECT_EQ(Spot(4).baseSprite()->id, "world/Spot");
    EXPECT_FLOAT_EQ(Spot(4).baseSprite()->color.g, 0.9f);
}

TEST_F(TowerSpotsTest, UpToWaveLocksAboveOnlyWhenAsked) {
    Build(6);
    manager.UnlockTowerSpotsUpToWave(12, true);
    EXPECT_EQ(LockedFlags(), std::vector<bool>(6, false));
    manager.UnlockTowerSpotsUpToWave(6, false);  // nothing closes
    EXPECT_EQ(LockedFlags(), std::vector<bool>(6, false));
    manager.UnlockTowerSpotsUpToWave(6, true);  // a saved battle at an earlier wave
    // Wave 6 still covers spot 4, which needs 5, but not spot 5, which needs 10 and closes again.
    EXPECT_EQ(LockedFlags(), (std::vector<bool>{false, false, false, false, false, true}));
    manager.UnlockAll();
    EXPECT_EQ(LockedFlags(), std::vector<bool>(6, false));
}

class TowerSpotsUnsortedTest : public TowerSpotsTest {
protected:
    // Spot 3 listed twice (the first entry counts), a spot id no scene has, and spot 1 open at once.
    TowerSpotsUnsortedTest() : TowerSpotsTest({{3, 4}, {9, 2}, {3, 8}, {1, 0}}) {}
};

TEST_F(TowerSpotsUnsortedTest, UnlockWaveComesFromTheFirstEntryOfTheSpot) {
    Build(4);
    struct Case {
        int id, wave;
    };
    // Spots 0 and 2 are not listed and give 0, spot 1 is listed with 0, and spot 3 gives 4 from
    // its first entry, not 8 from its later one.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{3, 4}}) {
        EXPECT_EQ(Spot(c.id).unlocksAtLevel(), c.wave) << c.id;
        EXPECT_EQ(TowerSpot::GetTowerSpotUnlockWave(0, c.id), c.wave) << c.id;
    }
    // Other worlds have no entries: everything open.
    EXPECT_EQ(TowerSpot::GetTowerSpotUnlockWave(1, 3), 0);
    EXPECT_EQ(TowerSpot::GetTowerSpotUnlockWave(7, 3), 0);
}

class TowerSpotsTutorialTest : public TowerSpotsTest {
protected:
    TowerSpotsTutorialTest() : TowerSpotsTest({{2, 6}, {3, 7}, {4, 3}}) {}
    // Static so that the hook's lambda, which captures nothing, can read it. The value survives
    // from one test to the next, so each test sets it before building.
    static inline bool tutorialStart = true;
};

TEST_F(TowerSpotsTutorialTest, TutorialSpotsOpenAtWaveTwoDuringItsFirstState) {
    tutorialStart = true;
    TowerSpot::isTutorialStart() = [] { return tutorialStart; };
    Build(5);
    // During the tutorial start the configured waves 6 and 7 of spots 2 and 3 give way to wave 2,
    // while spot 4 keeps its own wave 3.
    EXPECT_EQ(Spot(2).unlocksAtLevel(), 2);
    EXPECT_EQ(Spot(3).unlocksAtLevel(), 2);
    EXPECT_EQ(Spot(4).unlocksAtLevel(), 3);
    EXPECT_EQ(Spot(2).lockedLevelText()->value, "Wave\n2");
    // Entering the forced first purchase opens them without closing anything.
    manager.UnlockTowerSpotsUpToWave(2, false);
    EXPECT_FALSE(Spot(2).Locked);
    EXPECT_FALSE(Spot(3).Locked);
    EXPECT_TRUE(Spot(4).Locked);

    tutorialStart = false;
    // The wave is worked out on each call, so the configured values return as soon as the flag
    // changes, with no new Init.
    EXPECT_EQ(Spot(2).unlocksAtLevel(), 6);
    EXPECT_EQ(Spot(3).unlocksAtLevel(), 7);
}

TEST_F(TowerSpotsTutorialTest, EmptyOpenSpotsPulseOnlyWhileTheTutorialAsksForATap) {
    tutorialStart = true;
    TowerSpot::isTutorialStart() = [] { return tutorialStart; };
    Build(5);
    const Vec3 rest = Spot(0).startingScale();
    // sin(8t) = 1 at t = π/16.
    manager.Update(3.14159265358979 / 16.0);
    EXPECT_TRUE(manager.canPulse);
    EXPECT_TRUE(Spot(0).canPulse);
    EXPECT_FALSE(Spot(4).canPulse);  // locked
    // The swing is added to the resting scale, by up to 0.08 in x but only 0.02 in z.
    EXPECT_NEAR(Spot(0).GetTransform().LocalScale().x, rest.x + 0.08f, 1e-5f);
    EXPECT_NEAR(Spot(0).GetTransform().LocalScale().z, rest.z + 0.02f, 1e-5f);
    EXPECT_NEAR(Spot(0).baseSprite()->color.g, 0.9f, 1e-5f);  // a = 1 at the top of the swing
    // Update takes the time itself, not a step: 8t is 3π/2 here. Added to the earlier π/16 it
    // would make 2π, where the sine is 0. The colour is scaled from its resting value, 0.9 × 0.5 =
    // 0.45.
    manager.Update(3.0 * 3.14159265358979 / 16.0);            // sin = −1: a = 0.5
    EXPECT_NEAR(Spot(0).baseSprite()->color.g, 0.45f, 1e-5f);

    tutorialStart = false;
    // At t = 1 the sine of 8 is about 0.99, so a pulse still running would show clearly. The exact
    // match with the resting scale means it is restored, not merely near the middle of a swing.
    manager.Update(1.0);
    EXPECT_FALSE(manager.canPulse);
    EXPECT_EQ(Spot(0).GetTransform().LocalScale(), rest);
    EXPECT_FLOAT_EQ(Spot(0).baseSprite()->color.g, 0.9f);
}

TEST_F(TowerSpotsTest, BeforeTheFirstTowerOnlyOpenSpotsAreShown) {
    static bool placed = false;
    // The static is initialised only once per process, so it is reset here for repeated runs.
    placed = false;
    TowerSpot::hasPlacedFirstTower() = [] { return placed; };
    // The hook is set before this, because Init already decides which spots are shown.
    Build(6);
    EXPECT_TRUE(Spot(0).GetGameObject().ActiveSelf());
    EXPECT_FALSE(Spot(4).GetGameObject().ActiveSelf());

    placed = true;  // the first tower re-runs the set-up unlock
    manager.UnlockTowerSpotsUpToWave(1, true);
    EXPECT_TRUE(Spot(4).GetGameObject().ActiveSelf());
    // Being shown and being open are separate: wave 1 is short of the 5 that spot 4 needs, so it
    // appears with its locked look.
    EXPECT_TRUE(Spot(4).Locked);
}

TEST_F(TowerSpotsTest, TapsAreRoutedWithTheirSpotAndIdsFollowChildOrder) {
    MakeSpot(parent, {0, 0});
    parent.CreateChild("Decoration");  // no TowerSpot: skipped, takes no id
    MakeSpot(parent, {1, 0});
    manager.Init(parent);
    // A second subscription to the same spots would report each tap twice, and the list below
    // would read 1, 1, 0, 0.
    manager.Init(parent);  // only once
    ASSERT_EQ(manager.GetTowerSpots().size(), 2u);
    EXPECT_EQ(manager.GetTowerSpots()[1]->Id, 1);
    EXPECT_EQ(manager.GetTowerSpotById(2), nullptr);

    std::vector<int> tapped;
    manager.OnTowerSpotClicked.Add([&tapped](TowerSpot* spot) { tapped.push_back(spot->Id); });
    // Child 2 is the second spot, because the decoration is child 1, so the tap must arrive with
    // id 1 and not 2.
    parent.GetChild(2)->GetComponent<Clickable>()->Click();
    parent.GetChild(0)->GetComponent<Clickable>()->Click();
    EXPECT_EQ(tapped, (std::vector<int>{1, 0}));
}

TEST_F(TowerSpotsTest, ManagerGoneBeforeItsSpotsLeavesNoHandler) {
    MakeSpot(parent, {0, 0});
    {
        // The inner scope destroys the manager while the spot lives on. A handler left on the
        // Clickable would call into a manager that no longer exists.
        TowerSpotManager shortLived;
        shortLived.Init(parent);
    }
    EXPECT_TRUE(parent.GetChild(0)->GetComponent<Clickable>()->OnClicked.Empty());
}

TEST_F(TowerSpotsTest, TowersStandOnSpotsAndLeaveThem) {
    Build(2);
    TowerSpot& spot = Spot(1);
    EXPECT_TRUE(spot.IsAvailable());
    spot.SetTowerLocation({3.0f, -2.0f});
    EXPECT_EQ(spot.GetTowerLocation(), Vec2(3.0f, -2.0f));

    // Declared before the tower, so the view outlives the tower that refers to it.
    GameObject viewObject("View");
    auto tower = std::make_unique<Tower>(TowerType::CookieJar, viewObject.AddComponent<TowerViewSprite>());
    // The spot gets a plain pointer and the test keeps ownership. While a tower stands there, the
    // base sprite is switched off.
    spot.SetTower(tower.get());
    EXPECT_FALSE(spot.IsAvailable());
    EXPECT_EQ(spot.GetTower(), tower.get());
    EXPECT_FALSE(spot.baseSprite()->IsEnabled());
    EXPECT_EQ(manager.FindTowerSpotByTower(tower.get()), &spot);
    // Spot 0 is empty at this point, so a search that simply compared pointers would match null
    // with it and return the wrong spot.
    EXPECT_EQ(manager.FindTowerSpotByTower(nullptr), nullptr);

    spot.ClearTower();
    EXPECT_TRUE(spot.IsAvailable());
    EXPECT_TRUE(spot.baseSprite()->IsEnabled());
    EXPECT_EQ(manager.FindTowerSpotByTower(tower.get()), nullptr);

    // A tower destroyed without clearing its spot no longer counts as standing there.
    spot.SetTower(tower.get());
    // ClearTower is not called, so the spot has to notice the destruction itself; a bare stored
    // address would still look like a standing tower.
    tower.reset();
    EXPECT_TRUE(spot.IsAvailable());
    EXPECT_EQ(spot.GetTower(), nullptr);
}

}  // namespace
}  // namespace ok
