// The rewards of a battle as the player meets them: the popup of a reached wave with its lock
// and confirmation, the spots it opens, the catapult piece, and the next-reward icon's claim.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "battle/Battle.h"
#include "battle/MainScene.h"
#include "app/GameSession.h"
#include "battle/tutorial/TutorialManager.h"
#include "cards/CardsManager.h"
#include "cards/CurrencyCardType.h"
#include "economy/Resources.h"
#include "economy/rewards/RewardsManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/MainLoop.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "meta/WorldSetup.h"
#include "support/TempDataFolder.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"
#include "ui/RewardPopup.h"
#include "ui/UIManager.h"

namespace ok {
namespace {

// Plays the real main scene frame by frame. Each test calls Load first, because ReachWave and Spot
// go through battle_, which is null until then.
class RewardAnnouncement : public testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    // Runs before and after each test because the session, the rewards and the random generator
    // are shared by the whole process. The fixed seed gives each test the same random sequence.
    static void Clean() {
        GameSession::End();
        RewardsManager::Reset();
        Random::Shared().InitState(1234);
    }

    Battle& Load() {
        MainScene::Register();
        EXPECT_TRUE(SceneManager::Get().LoadSceneImmediate(MainScene::Name));
        battle_ = MainScene::ActiveBattle();
        // ASSERT macros return without a value, so they cannot be used in a function that returns
        // a reference. This one reports the failure and carries on.
        EXPECT_NE(battle_, nullptr);
        Run(0.1f);
        return *battle_;
    }
    // Starts wave number n as the game does when the wave before it is cleared.
    void ReachWave(int n) {
        // SetWave takes an index from zero while GetCurrentWave counts from one. For wave 30 this
        // sets index 28, which is wave 29, and NextWave then moves on to 30.
        battle_->SetWave(n - 2);
        battle_->NextWave();
        ASSERT_EQ(battle_->GetCurrentWave(), n);
    }
    static void Run(float seconds) { MainLoop::Advance(seconds, 1.0f / 60.0f); }
    static RewardPopup& Popup() {
        auto* popup = dynamic_cast<RewardPopup*>(UIManager::Get().GetRewardPopup());
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    static Button* Find(std::string_view name) { return SceneManager::Get().ActiveScene()->FindButton(name); }
    TowerSpot& Spot(int id) const { return *battle_->GetTowerSpotManager()->GetTowerSpotById(id); }
    // Counts matching lines, not matches, and opens the file anew on each call, so it sees what
    // has been written so far. A file that cannot be opened counts as 0.
    int AnalyticsLinesContaining(const std::string& needle) const {
        std::ifstream in(data_.File("analytics.jsonl"));
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.find(needle) != std::string::npos ? 1 : 0;
        return n;
    }
    // Waits out the lock and presses CONTINUE.
    static void Confirm() {
        // The tenth of a second on top carries the run past the end of the lock, since a press
        // during it is refused.
        Run(Popup().Timer() + 0.1f);
        Button* button = Find("ContinueButton");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Press());
        Run(0.5f);
    }

    // Members outlive TearDown, so this folder still exists while Clean ends the session.
    test::TempDataFolder data_;
    Battle* battle_ = nullptr;
};

TEST_F(RewardAnnouncement, TheKeyPopupLocksItsButtonPausesTheBattleAndIsShownOnlyUntilConfirmed) {
    Load();
    const int world = WorldSetup::WorldIndex();
    ReachWave(30);  // a checkpoint: the popup follows the banner
    EXPECT_FALSE(Popup().IsVisible());
    Run(2.6f);
    RewardPopup& popup = Popup();
    ASSERT_TRUE(popup.IsVisible());
    EXPECT_EQ(popup.TitleText()->value, "World Key");
    // The popup is filed under the wave reached, 30, but its text and the analytics line name the
    // wave completed, 29.
    EXPECT_EQ(popup.BodyText()->value, "YOU GOT A REWARD FOR COMPLETING WAVE 29!");
    EXPECT_EQ(popup.Wave(), 30);
    EXPECT_TRUE(UIManager::Get().UIShouldPauseGame());
    EXPECT_FALSE(popup.IsDismissable());

    // One second leaves the 1.5 s lock running, and the 0.6 s further down takes it past the end.
    Run(1.0f);
    ASSERT_TRUE(popup.IsLocked());
    EXPECT_TRUE(popup.LockBar()->ActiveSelf());
    EXPECT_FALSE(Find("ContinueButton")->Press()) << "locked for 1.5 s";
    // A refused press must not count as a confirmation, or the popup would not be shown again.
    EXPECT_FALSE(UIManager::Get().WasRewardPopoupConfirmed(world, 30));
    Run(0.6f);
    EXPECT_FALSE(popup.LockBar()->ActiveSelf());
    ASSERT_TRUE(Find("ContinueButton")->Press());
    Run(0.5f);
    EXPECT_FALSE(popup.IsVisible());
    EXPECT_TRUE(UIManager::Get().WasRewardPopoupConfirmed(world, 30));
    EXPECT_EQ(UIManager::Get().ConfirmedRewardPopups().size(), 1u);
    EXPECT_EQ(AnalyticsLinesContaining("\"RewardEarned\""), 1);
    EXPECT_EQ(AnalyticsLinesContaining("Reward:World Key:World_0:Wave_29"), 1);

    // Back at wave 30 after a prestige: nothing to announce.
    ReachWave(30);
    // Longer than the 2.6 s the popup needed the first time, so one that was merely late would be
    // seen.
    Run(3.0f);
    EXPECT_FALSE(popup.IsVisible());
    EXPECT_EQ(AnalyticsLinesContaining("\"RewardEarned\""), 1);
}

TEST_F(RewardAnnouncement, ASpotRewardOpensItsSpotWhetherOrNotItsPopupWasConfirmed) {
    Load();
    const int world = WorldSetup::WorldIndex();
    struct Case {
        int wave;
        int spot;
        bool confirmedBefore;
    };
    // Wave 8 opens spot 5 and wave 12 opens spot 6. The first case is confirmed beforehand, so the
    // spot must open with no popup to trigger it.
    for (const Case c : {Case{8, 5, true}, Case{12, 6, false}}) {
        SCOPED_TRACE("wave " + std::to_string(c.wave));
        if (c.confirmedBefore) UIManager::Get().NotifyRewardPopupConfirmation(world, c.wave);
        ASSERT_TRUE(Spot(c.spot).Locked);
        ReachWave(c.wave);
        // No frame has run since ReachWave, so the spot opens during the wave change itself and
        // does not wait for the popup.
        EXPECT_FALSE(Spot(c.spot).Locked);
        Run(0.5f);
        EXPECT_EQ(Popup().IsVisible(), !c.confirmedBefore);
        if (!c.confirmedBefore) {
            EXPECT_EQ(Popup().TitleText()->value, "Tower Spot");
            Confirm();
        }
    }
}

TEST_F(RewardAnnouncement, CompletingWaveFourHidesOpenPanelsAndGivesOneCatapultPiece) {
    Load();
    const CurrencyCardType piece = CurrencyCardType::Puzzle(TowerType::Catapult);
    ASSERT_EQ(CardsManager::Get().GetCardCount(piece), 0);
    // The fixture's own Popup() hides the type of the same name, so the type needs its namespace
    // here.
    ok::Popup* settings = UIManager::Get().GetSettingsPanel();
    ASSERT_NE(settings, nullptr);
    settings->Show();
    Run(0.5f);
    ASSERT_TRUE(settings->IsOpen());

    ReachWave(5);
    EXPECT_FALSE(settings->IsOpen()) << "the reward takes the screen";
    Run(3.0f);  // the banner waits while the settings slide away
    ASSERT_TRUE(Popup().IsVisible());
    // CONTINUE has not been pressed yet: the piece is given without waiting for the confirmation.
    EXPECT_EQ(CardsManager::Get().GetCardCount(piece), 1);
    Confirm();

    ReachWave(5);
    Run(3.0f);
    EXPECT_FALSE(Popup().IsVisible());
    EXPECT_EQ(CardsManager::Get().GetCardCount(piece), 1) << "one piece, however often wave 5 comes back";
}

TEST_F(RewardAnnouncement, APopupDueWhileAnotherPanelSlidesInShowsOnceItHasSettled) {
    Load();
    ok::Popup* settings = UIManager::Get().GetSettingsPanel();
    ASSERT_NE(settings, nullptr);
    settings->Show();
    // No frame has run since Show, so the panel is still sliding in when the wave is reached.
    ASSERT_TRUE(UIManager::Get().IsPopupAnimating());
    ReachWave(8);  // a spot; no banner, the popup is due at once
    EXPECT_FALSE(Popup().IsVisible());
    // Running frames is enough to bring up the popup, so it was held back during the slide and not
    // dropped.
    Run(0.5f);
    EXPECT_TRUE(Popup().IsVisible());
    EXPECT_EQ(Popup().TitleText()->value, "Tower Spot");
}

TEST_F(RewardAnnouncement, TheNextRewardIconWaitsForTheTutorialThenPaysAndFinishesIt) {
    Battle& b = Load();
    ASSERT_EQ(b.GetTutorial()->GetCurrentState(), TutorialState::TUTORIAL_START);
    // Starting from zero makes the balance after the press equal to the reward alone.
    Resources::Get().SetHard(0);
    Button* icon = Find("NextRewardButton");
    ASSERT_NE(icon, nullptr);
    struct Case {
        TutorialState tutorial;
        int waveIndex;
        bool shown;
        bool tappable;
    };
    // The coins of wave 2: shown from wave 1, tappable from wave 2, and only once the tutorial
    // has come to the reward.
    for (const Case c : {Case{TutorialState::TUTORIAL_START, 1, false, false},
                         Case{TutorialState::TUTORIAL_GET_REWARD, 0, true, false},
                         Case{TutorialState::TUTORIAL_GET_REWARD, 1, true, true}}) {
        // Sets the state directly instead of playing the tutorial. The frames run afterwards let
        // the icon pick up both the state and the wave.
        b.GetTutorial()->currentTutorialState = c.tutorial;
        b.SetWave(c.waveIndex);
        Run(0.1f);
        EXPECT_EQ(icon->GetGameObject().ActiveSelf(), c.shown) << "wave index " << c.waveIndex;
        EXPECT_EQ(icon->CanBePressed(), c.tappable) << "wave index " << c.waveIndex;
    }
    EXPECT_EQ(icon->GetGameObject().Find("RewardCountText")->GetComponent<Text>()->value, "5");
    // One press pays the 5, marks wave 2 as claimed and finishes the tutorial. All of it is
    // checked before another frame runs.
    ASSERT_TRUE(icon->Press());
    EXPECT_EQ(Resources::Get().Hard, 5u);
    EXPECT_TRUE(RewardsManager::Get().IsClaimed(2));
    EXPECT_EQ(b.GetTutorial()->GetCurrentState(), TutorialState::TUTORIAL_DONE);
    EXPECT_EQ(AnalyticsLinesContaining("Tutorial"), 1);
    // The icon needs frames to move on from the claimed reward to the next one, the chest of wave
    // 3.
    Run(0.1f);
    EXPECT_TRUE(icon->GetGameObject().ActiveSelf()) << "the chest of wave 3 is in sight at wave 2";
    EXPECT_FALSE(icon->Press()) << "and tappable only at wave 3";
    EXPECT_EQ(Resources::Get().Hard, 5u);
}

}  // namespace
}  // namespace ok
