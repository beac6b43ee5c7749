// The achievements popup: its tabs (the one it opens on, the colours, the sound, a press on the
// tab already shown), its tiles as the goals stand, and the countdown's text.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/Image.h"
#include "meta/AchievementManager.h"
#include "meta/ChallengesManager.h"
#include "ui/UiTestScene.h"
#include "ui/challenges/ChallengesPanel.h"

namespace ok::test {
namespace {

using namespace std::chrono_literals;
using Tab = ChallengesPanel::Tab;

// Puts the path into the result when the object or its text is missing, so a failed comparison
// says which one.
std::string TextAt(const GameObject& root, std::string_view path) {
    const GameObject* o = root.Find(path);
    const Text* text = o != nullptr ? o->GetComponent<Text>() : nullptr;
    return text != nullptr ? text->value : "<missing " + std::string(path) + ">";
}

// The scene member is built before SetUp and destroyed after TearDown. The panel can therefore be
// looked up in SetUp, and both managers start fresh on the data state that the scene has just
// reset.
struct ChallengesPopup : ::testing::Test {
    void SetUp() override {
        AchievementManager::Fresh();
        ChallengesManager::Fresh();
        panel = ChallengesPanel::Find();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        AchievementManager::Fresh();
        ChallengesManager::Fresh();
    }
    // Content that does not exist counts as not shown.
    bool Shown(std::string_view content) const {
        const GameObject* o = panel->GetGameObject().Find(content);
        return o != nullptr && o->ActiveSelf();
    }

    UiTestScene scene;
    ChallengesPanel* panel = nullptr;
};

TEST_F(ChallengesPopup, OpensOnTheTabAskedForThenOnTheChallengesAgain) {
    panel->TabOnNextShow = static_cast<int>(Tab::Achievements);
    scene.Open(panel);
    EXPECT_EQ(panel->ActiveTab(), Tab::Achievements);
    EXPECT_TRUE(Shown("AchievementsContent"));
    EXPECT_FALSE(Shown("ChallengesContent"));
    EXPECT_FALSE(Shown("DailyRewardsContent"));
    // The request is used up by the show that honours it, which is why the second opening below
    // lands on the challenges.
    EXPECT_EQ(panel->TabOnNextShow, 0);
    const Image* active = panel->GetGameObject().Find("AchievementsTab")->GetComponent<Image>();
    const Image* idle = panel->GetGameObject().Find("ChallengesTab")->GetComponent<Image>();
    EXPECT_EQ(active->color.r, Color::White().r);
    // The tab in use keeps its full colour and the others are dimmed, so a red channel below 0.9
    // is enough to tell them apart.
    EXPECT_LT(idle->color.r, 0.9f);

    panel->HideWithoutTriggeringAnimation();
    scene.Seconds(0.5f);
    scene.Open(panel);
    EXPECT_EQ(panel->ActiveTab(), Tab::Challenges);
    EXPECT_TRUE(Shown("ChallengesContent"));
}

TEST_F(ChallengesPopup, ATabPressPlaysItsSoundAndTheDailyRewardsTabAsksForItsCalendar) {
    int calendarShown = 0;
    panel->onDailyRewardsShown = [&] { ++calendarShown; };
    scene.Open(panel);
    ASSERT_NE(panel->DailyRewardsContent(), nullptr);
    // Sounds are compared with this starting count, so any played before the presses do not
    // matter.
    const int clicks = scene.SoundCount("ButtonToggle");
    scene.TapChild(panel->GetGameObject(), "DailyRewardsTab");
    EXPECT_EQ(panel->ActiveTab(), Tab::DailyRewards);
    EXPECT_EQ(calendarShown, 1);
    EXPECT_EQ(scene.SoundCount("ButtonToggle"), clicks + 1);
    // The tab already shown only clicks.
    scene.TapChild(panel->GetGameObject(), "DailyRewardsTab");
    // The second press plays its click again but must not ask for the calendar a second time.
    EXPECT_EQ(calendarShown, 1);
    EXPECT_EQ(scene.SoundCount("ButtonToggle"), clicks + 2);
}

TEST_F(ChallengesPopup, TilesShowTheGoalsAsTheyStand) {
    ChallengesManager& challenges = ChallengesManager::Get();
    // 250 kills meet the fourth tile's goal exactly, while 12 upgrades leave the seventh at 12 of
    // 20. That gives one complete and one unfinished tile.
    for (int i = 0; i < 250; ++i) challenges.IncrementChallengesProgress(ChallengesManager::KillEnemies);
    for (int i = 0; i < 12; ++i) challenges.IncrementChallengesProgress(ChallengesManager::UpgradeTowers);
    challenges.IncrementChallengesProgress(ChallengesManager::OpenTheGame);
    challenges.UpdateChallenges();
    // The claim follows the update, once opening the game has been counted as done, and gives tile
    // 0 its claimed state.
    ASSERT_TRUE(challenges.ClaimReward(0).has_value());
    // Achievements count their kills apart from the challenges. 600 passes the goal of 500 but not
    // the one of 2500, so a single counter yields both a complete tile and a partial one.
    for (int i = 0; i < 600; ++i) AchievementManager::Get().IncrementAchievement(AchievementType::KillEnemy);
    AchievementManager::Get().UpdateAchievements();
    scene.Open(panel);

    const GameObject& root = panel->GetGameObject();
    EXPECT_EQ(TextAt(root, "ChallengesContent/Tiles/ChallengeTile4/AchievementTitleText"), "KILL 250 ENEMIES");
    EXPECT_EQ(TextAt(root, "ChallengesContent/Tiles/ChallengeTile4/ProgressBar/ProgressBarText"), "COMPLETE!");
    EXPECT_EQ(TextAt(root, "ChallengesContent/Tiles/ChallengeTile7/ProgressBar/ProgressBarText"), "12/20");
    EXPECT_EQ(TextAt(root, "ChallengesContent/Tiles/ChallengeTile7/RewardButton/Price/Value"), "10");
    // A reward button can be pressed only when its goal is complete and not yet claimed. Tile 4
    // qualifies, tile 7 is unfinished and tile 0 has been claimed.
    EXPECT_TRUE(root.Find("ChallengesContent/Tiles/ChallengeTile4/RewardButton")->GetComponent<Button>()->interactable);
    EXPECT_FALSE(root.Find("ChallengesContent/Tiles/ChallengeTile7/RewardButton")->GetComponent<Button>()->interactable);
    EXPECT_FALSE(root.Find("ChallengesContent/Tiles/ChallengeTile0/RewardButton")->GetComponent<Button>()->interactable) << "already claimed";
    // The overall bar counts claimed challenges, not completed ones: tiles 0 and 4 are both
    // complete, yet it reads 1.
    EXPECT_EQ(TextAt(root, "ChallengesContent/OverallProgressBar/OverallProgressText"), "1/8");

    panel->SelectTab(Tab::Achievements);
    EXPECT_EQ(TextAt(root, "AchievementsContent/Tiles/AchievementTile2/AchievementTitleText"), "Kill 500 Enemies");
    EXPECT_EQ(TextAt(root, "AchievementsContent/Tiles/AchievementTile2/ProgressBar/ProgressBarText"), "COMPLETE!");
    EXPECT_EQ(TextAt(root, "AchievementsContent/Tiles/AchievementTile6/ProgressBar/ProgressBarText"), "600/2500");
    EXPECT_EQ(TextAt(root, "AchievementsContent/Tiles/AchievementTile2/RewardButton/Price/Value"), "2");
}

TEST(ChallengesPanelText, TheCountdownShowsHoursMinutesAndSecondsWithoutTheDays) {
    EXPECT_EQ(ChallengesPanel::FormatTimeLeft(0s), "Time Left: 00:00:00");
    // 3723 seconds are one hour (3600), two minutes (120) and three seconds, each padded to two
    // digits.
    EXPECT_EQ(ChallengesPanel::FormatTimeLeft(3723s), "Time Left: 01:02:03");
    EXPECT_EQ(ChallengesPanel::FormatTimeLeft(41600s), "Time Left: 11:33:20");
    // Whole days are dropped rather than added to the hours: 25 hours and a second leave 01:00:01.
    EXPECT_EQ(ChallengesPanel::FormatTimeLeft(25h + 1s), "Time Left: 01:00:01");
    // A deadline already past shows zero instead of negative parts.
    EXPECT_EQ(ChallengesPanel::FormatTimeLeft(-5s), "Time Left: 00:00:00");
}

}  // namespace
}  // namespace ok::test
