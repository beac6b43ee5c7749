// The player's actions on a real battle: each refuses with its reason and changes nothing, or
// does what the panel's button does; every purchase pays by the wallet's one rule.
#include <gtest/gtest.h>

#include "battle/actions/Actions.h"
#include "battle/Battle.h"
#include "battle/BattleFixture.h"
#include "economy/CoinsManager.h"
#include "economy/Resources.h"
#include "towers/Tower.h"
#include "towers/TowerSpot.h"
#include "towers/TowersController.h"

namespace ok::test {
namespace {

// These tests drive a loaded battle through its Actions object and compare the refusal that comes
// back, along with the wallet, wave or towers afterwards. Do carries an action out if it is
// allowed, while Check only asks. Either answer converts to true when nothing stands in the way.
// Most tests start with a cookie jar on spot 0 and then set the wallet just below and exactly at a
// price.
class PlayerActions : public BattleFixture {
protected:
    Battle& WithATower() {
        Battle& b = LoadBattle();
        EXPECT_TRUE(b.GetActions().Do(ActionKind::PlaceTower, Place(0, TowerType::CookieJar)));
        return b;
    }
    // Args hold the kind as a plain integer, so a number that no tower has, such as the 40 below,
    // can be passed by filling the struct directly.
    static ActionArgs Place(int spot, TowerType kind) { return {.spot = spot, .kind = static_cast<int>(kind)}; }
};

TEST_F(PlayerActions, PlacingIsRefusedForEachReasonAndBuildsNothing) {
    Battle& b = WithATower();
    // Counted after the first tower is up, so any refused placement that still built something
    // would show as a difference.
    const int placed = b.GetTowersController()->GetNumTowersPlaced();
    const struct {
        ActionArgs args;
        Refusal why;
    } cases[] = {
        {Place(99, TowerType::CookieJar), Refusal::NoSuchSpot},
        {Place(0, TowerType::CookieJar), Refusal::SpotTaken},
        {Place(1, TowerType::FastForward_Deprecated), Refusal::UnknownKind},
        {{.spot = 1, .kind = 40}, Refusal::UnknownKind},
        {Place(1, TowerType::Maple), Refusal::KindLocked},
        {Place(13, TowerType::CookieJar), Refusal::SpotLocked},
    };
    // Each case breaks one condition, so its reason does not depend on the order of the checks.
    // EXPECT lets the remaining cases run after a failure.
    for (const auto& c : cases) {
        const ActionCheck check = b.GetActions().Do(ActionKind::PlaceTower, c.args);
        EXPECT_EQ(check.refusal, c.why) << c.args.spot << " " << c.args.kind << ": " << check.Text();
    }
    EXPECT_EQ(b.GetTowersController()->GetNumTowersPlaced(), placed);
}

// The counter still shows nothing of the 150 cookies on their way: no tower yet.
TEST_F(PlayerActions, ATowerIsNotBuiltFromCookiesTheCounterDoesNotShowYet) {
    Battle& b = WithATower();
    // The wallet and the number on the counter are separate values, so both have to be emptied.
    Resources::Get().SetSoft(0);
    CoinsManager::Get().SetSoftNumber(0);
    RunSeconds(0.1f);
    CoinsManager::Get().AddSoftCoins({0, 0}, 150);
    EXPECT_EQ(b.GetActions().Do(ActionKind::PlaceTower, Place(1, TowerType::CookieJar)).refusal, Refusal::NotEnoughCookies);
    // The wallet already holds all 150 at the moment of the refusal, which shows that it is the
    // counter that decides.
    EXPECT_EQ(Resources::Get().Soft, 150u);
    // Long enough for the cookies to arrive and the counter to catch up. The tower then costs 50,
    // leaving 100.
    RunSeconds(3.0f);
    EXPECT_TRUE(b.GetActions().Do(ActionKind::PlaceTower, Place(1, TowerType::CookieJar)));
    EXPECT_EQ(Resources::Get().Soft, 100u);
}

TEST_F(PlayerActions, SkippingAWaveIsOfferedTenAheadAndCostsTenRainbowCookies) {
    Battle& b = WithATower();
    EXPECT_EQ(b.GetActions().Do(ActionKind::SkipWave).refusal, Refusal::NotOffered);
    // Going to 20 and back leaves the battle well behind the furthest wave it has been to, and the
    // skip refused above is now on offer.
    b.SetWave(20);
    b.SetWave(3);
    SetHard(9);
    EXPECT_EQ(b.GetActions().Do(ActionKind::SkipWave).refusal, Refusal::NotEnoughRainbowCookies);
    // SetWave counts from zero while GetCurrentWave counts from one, so SetWave(3) reads as 4. A
    // paid skip then lands on 4 + 10 = 14.
    EXPECT_EQ(b.GetCurrentWave(), 4);
    EXPECT_FALSE(b.SkipWave());  // the battle's own skip refuses too
    EXPECT_EQ(b.GetCurrentWave(), 4);
    SetHard(10);
    EXPECT_TRUE(b.GetActions().Do(ActionKind::SkipWave));
    EXPECT_EQ(b.GetCurrentWave(), 14);
    EXPECT_EQ(Resources::Get().Hard, 0u);
}

TEST_F(PlayerActions, TowerActionsNeedATowerAndTheirPrice) {
    Battle& b = WithATower();
    Actions& act = b.GetActions();
    EXPECT_EQ(act.Check(ActionKind::UpgradeTower, {.spot = 1}).refusal, Refusal::NoTower);
    EXPECT_EQ(act.Check(ActionKind::SellTower, {.spot = 1}).refusal, Refusal::NoTower);
    SetHard(0);
    EXPECT_EQ(act.Check(ActionKind::Supercharge, {.spot = 0}).refusal, Refusal::NotEnoughRainbowCookies);
    // Exactly the price of a supercharge, so this also covers the boundary.
    SetHard(5);
    EXPECT_TRUE(act.Do(ActionKind::Supercharge, {.spot = 0}));
    EXPECT_TRUE(Spot(0).GetTower()->IsSupercharged());

    Tower& tower = *Spot(0).GetTower();
    // A value of -1 steps back through the target modes and 1 steps forward.
    EXPECT_TRUE(act.Do(ActionKind::ChangeTargetMode, {.spot = 0, .value = -1}));
    EXPECT_EQ(tower.TargetMode, TowerTargetMode::Weak);
    // A tower set to All has no other mode to step to, so the change is refused whatever the
    // direction asked.
    tower.TargetMode = TowerTargetMode::All;
    EXPECT_EQ(act.Do(ActionKind::ChangeTargetMode, {.spot = 0, .value = 1}).refusal, Refusal::FixedTargetMode);

    EXPECT_TRUE(act.Do(ActionKind::SellTower, {.spot = 0}));
    // The spot is asked again here because the tower reference above must not be used once the
    // tower is sold.
    EXPECT_EQ(Spot(0).GetTower(), nullptr);
}

TEST_F(PlayerActions, AnswersToALostWaveWaitForTheLosePanel) {
    Battle& b = WithATower();
    // No wave has been lost in this battle. The plain answers say so, while the paid and advert
    // retries report that they are not on offer.
    for (const ActionKind kind : {ActionKind::RetryWave, ActionKind::FallBackToCheckpoint}) {
        EXPECT_EQ(b.GetActions().Check(kind).refusal, Refusal::NoLostWave);
    }
    for (const ActionKind kind : {ActionKind::RetryPaid, ActionKind::RetryAdvert}) {
        EXPECT_EQ(b.GetActions().Check(kind).refusal, Refusal::NotOffered);
    }
    EXPECT_EQ(b.GetActions().Check(ActionKind::Prestige).refusal, Refusal::NotOffered);
    EXPECT_EQ(b.GetActions().Check(ActionKind::ClaimWaveReward).refusal, Refusal::NothingToClaim);
}

}  // namespace
}  // namespace ok::test
