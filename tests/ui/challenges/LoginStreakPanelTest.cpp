// The login calendar over the shipped panels: each tile's form by the day and what is taken,
// the label and the bar, a tower reward announced under its own name, and a calendar whose
// balance cannot fill it.
#include <gtest/gtest.h>

#include <memory>

#include "cards/CardProps.h"
#include "config/GameConfigManager.h"
#include "economy/Resources.h"
#include "engine/Image.h"
#include "meta/LoginStreakManager.h"
#include "persistence/PersistentDataManager.h"
#include "platform/Log.h"
#include "towers/TowerProps.h"
#include "ui/DailyRewardItemView.h"
#include "ui/RewardPopup.h"
#include "ui/UiTestScene.h"
#include "ui/challenges/LoginStreakPanel.h"

namespace ok::test {
namespace {

class LoginStreakPanelTest : public ::testing::Test {
protected:
    // The balance is loaded before the scene is built, and the streak manager is reset last, so
    // each test starts from the default rewards and sets its own streak.
    void SetUp() override {
        GameConfigManager::LoadDefault();
        scene = std::make_unique<UiTestScene>();
        LoginStreakManager::Reset();
    }
    // The order of SetUp is reversed: the scene goes first, while the configuration its panels
    // were built over is still loaded.
    void TearDown() override {
        scene.reset();
        GameConfigManager::Reset();
    }
    // The streak as saved, restored by an entry (no secure clock here: nothing is judged).
    void Streak(int day, bool collected, std::array<bool, 4> daySeven = {}) {
        // Callers for days before the seventh leave `daySeven` out, which stores four false flags.
        LoginStreakV2 record;
        record.last_login_timestamp = 1'600'000'000;
        record.day = day;
        record.collected_today = collected;
        record.collectedDaySevenIndex0 = daySeven[0];
        record.collectedDaySevenIndex1 = daySeven[1];
        record.collectedDaySevenIndex2 = daySeven[2];
        record.collectedDaySevenIndex3 = daySeven[3];
        PersistentDataManager::Get().SaveLoginStreakData(record);
        // This must follow the save, as the manager takes the streak from the stored record.
        // Without it the calendar would still show the state left by Reset.
        LoginStreakManager::Get().ProcessLogin();
    }
    // Call Streak first, so that the calendar opens on the day the test wants. The panel is opened
    // through the UIManager, and the same calendar is returned as its concrete type.
    LoginStreakPanel& Calendar() {
        LoginStreakPanel* calendar = LoginStreakPanel::Current();
        EXPECT_NE(calendar, nullptr);
        scene->Open(UIManager::Get().GetLoginStreakPanel());
        return *calendar;
    }
    // The balance's daily rewards with entry `slot` replaced.
    static void Reward(std::size_t slot, GameConfig::DailyReward reward) {
        // A copy is changed and published in place of the current configuration, so whoever still
        // holds the earlier one sees no change under their hands.
        auto config = std::make_shared<GameConfig::Root>(*GameConfigManager::GameConfig());
        // `slot` counts from zero: slot 1 is the reward of day 2.
        config->balance.daily_rewards[slot] = std::move(reward);
        GameConfigManager::Publish(config);
    }

    std::unique_ptr<UiTestScene> scene;
};

TEST_F(LoginStreakPanelTest, TheTilesShowWhatIsTakenWhatIsTodaysAndWhatLiesAhead) {
    Streak(3, false);
    LoginStreakPanel& calendar = Calendar();
    EXPECT_EQ(calendar.DayLabel()->value, "DAY 3/7");
    EXPECT_FLOAT_EQ(calendar.ProgressFill()->fillAmount, 3.0f / 7.0f);
    struct Form {
        bool mark, claimable, green, desaturated;
        float opacity, iconSaturation;
    };
    // A taken tile keeps its green and its icon colours but fades to half. One still ahead stays
    // opaque and turns grey, with its icon at 0.3 saturation.
    const Form taken{true, false, true, false, 0.5f, 1.0f};
    const Form today{false, true, true, false, 1.0f, 1.0f};
    const Form ahead{false, false, false, true, 1.0f, 0.3f};
    // With day 3 not yet collected, tiles 0 and 1 (days 1 and 2) are taken, tile 2 is today's and
    // tiles 3 to 5 lie ahead.
    const Form forms[] = {taken, taken, today, ahead, ahead, ahead};
    for (int i = 0; i < LoginStreakPanel::DayTiles; ++i) {
        const DailyRewardItemView& tile = calendar.DayTile(i);
        EXPECT_EQ(tile.Item().day, i + 1);
        EXPECT_EQ(tile.DayLabelText()->value, "Day " + std::to_string(i + 1));
        EXPECT_EQ(tile.CollectedMarkShown(), forms[i].mark) << i;
        EXPECT_EQ(tile.IsClaimable(), forms[i].claimable) << i;
        EXPECT_EQ(tile.BackgroundGreen(), forms[i].green) << i;
        EXPECT_EQ(tile.BackgroundDesaturated(), forms[i].desaturated) << i;
        EXPECT_FLOAT_EQ(tile.Opacity(), forms[i].opacity) << i;
        EXPECT_FLOAT_EQ(tile.IconSaturation(), forms[i].iconSaturation) << i;
    }
    // On day 3 the day seven tiles are still ahead, so they are not green either.
    for (int k = 0; k < LoginStreakPanel::DaySevenTiles; ++k) {
        EXPECT_FALSE(calendar.DaySevenTile(k).BackgroundGreen()) << k;
        EXPECT_EQ(calendar.DaySevenTile(k).Index(), k);
    }
}

TEST_F(LoginStreakPanelTest, DaySevenIsGreenUntouchedOrCompleteAndGreyHalfWay) {
    struct Case {
        std::array<bool, 4> taken;
        bool green;
    };
    // The middle case has the first and third rewards taken. The collected flag for the day stays
    // false in all three cases, so the four separate flags alone make the difference.
    for (const Case& c : {Case{{false, false, false, false}, true}, Case{{true, false, true, false}, false},
                          Case{{true, true, true, true}, true}}) {
        Streak(7, false, c.taken);
        LoginStreakPanel& calendar = *LoginStreakPanel::Current();
        // The calendar is not opened here, so it is refreshed by hand after each change of the
        // streak.
        calendar.RefreshContent();
        EXPECT_EQ(calendar.DayLabel()->value, "DAY 7/7");
        EXPECT_FLOAT_EQ(calendar.ProgressFill()->fillAmount, 1.0f);
        for (int k = 0; k < LoginStreakPanel::DaySevenTiles; ++k) {
            // The background goes by the four rewards together, the mark and the claim by each
            // tile's own flag. In the half-way case tile 0 is marked and tile 1 claimable, yet
            // both are grey.
            EXPECT_EQ(calendar.DaySevenTile(k).BackgroundGreen(), c.green) << k;
            EXPECT_EQ(calendar.DaySevenTile(k).IsClaimable(), !c.taken[static_cast<std::size_t>(k)]) << k;
            EXPECT_EQ(calendar.DaySevenTile(k).CollectedMarkShown(), c.taken[static_cast<std::size_t>(k)]) << k;
        }
        for (int i = 0; i < LoginStreakPanel::DayTiles; ++i) EXPECT_TRUE(calendar.DayTile(i).CollectedMarkShown()) << i;
    }
}

TEST_F(LoginStreakPanelTest, TheLabelAndTheBarCountTheCycle) {
    struct Case {
        int day;
        const char* label;
        float progress;
    };
    // Day 8 starts a second week: the label counts on towards 14 while the bar begins again at 1/7
    // and is full on day 14. Day 0 reads as day 1.
    for (const Case& c : {Case{1, "DAY 1/7", 1.0f / 7}, Case{6, "DAY 6/7", 6.0f / 7}, Case{7, "DAY 7/7", 1.0f},
                          Case{8, "DAY 8/14", 1.0f / 7}, Case{14, "DAY 14/14", 1.0f}, Case{0, "DAY 1/7", 1.0f / 7}}) {
        EXPECT_EQ(LoginStreakPanel::DayLabelText(c.day), c.label);
        EXPECT_FLOAT_EQ(LoginStreakPanel::Progress(c.day), c.progress) << c.day;
    }
}

TEST_F(LoginStreakPanelTest, ATowerIsAnnouncedUnderItsOwnNameAndGrantsNothing) {
    GameConfig::DailyReward tower;
    tower.type = ItemType::Tower;
    tower.sub_type = static_cast<int>(TowerType::Catapult);
    tower.amount = 1;
    // The reward is replaced before the streak is restored and the calendar opened, so both work
    // with the tower entry.
    Reward(1, tower);
    Streak(2, false);
    LoginStreakPanel& calendar = Calendar();
    const uint64_t hard = Resources::Get().Hard;
    // The tests collect an ordinary day with -1, which is no day seven tile's index.
    ASSERT_TRUE(calendar.UiEvent_Collect(-1));
    auto* popup = dynamic_cast<RewardPopup*>(UIManager::Get().GetRewardPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->TitleText()->value, TowerProps::Name(TowerType::Catapult));
    EXPECT_EQ(popup->BodyText()->value, LoginStreakPanel::TowerRewardText);
    EXPECT_FLOAT_EQ(popup->Duration(), LoginStreakPanel::TowerRewardSeconds);
    EXPECT_EQ(Resources::Get().Hard, hard);
    // The day counts as taken although no hard currency was paid, and tile 1, which is day 2, gets
    // its mark.
    EXPECT_TRUE(LoginStreakManager::Get().CollectedToday());
    EXPECT_TRUE(calendar.DayTile(1).CollectedMarkShown());
}

TEST_F(LoginStreakPanelTest, ACalendarItsBalanceCannotFillLogsAndCloses) {
    Streak(2, false);
    LoginStreakPanel& calendar = Calendar();
    auto config = std::make_shared<GameConfig::Root>(*GameConfigManager::GameConfig());
    // Day 2's own entry, slot 1, is still among the nine, yet the collect is refused: the list as
    // a whole has to fill the calendar, not just today's reward.
    config->balance.daily_rewards.resize(9);
    GameConfigManager::Publish(config);
    int hidden = 0;
    calendar.onHide = [&hidden] { ++hidden; };
    LogCapture log;
    EXPECT_FALSE(calendar.UiEvent_Collect(-1));
    EXPECT_TRUE(log.Has(LogLevel::Error, "No reward."));
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(LoginStreakManager::Get().CollectedToday()) << "nothing is marked taken for a reward never paid";
}

// Day 4's cupcakes go to the world being played; with none (no battle) they wait, untaken.
TEST_F(LoginStreakPanelTest, CupcakesWithoutAWorldBeingPlayedWait) {
    // This is the precondition of the test: with a world being played the cupcakes would have
    // somewhere to go.
    ASSERT_EQ(CardProps::GetWorldManager(), nullptr);
    Streak(4, false);
    LoginStreakPanel& calendar = Calendar();
    EXPECT_FALSE(calendar.UiEvent_Collect(-1));
    EXPECT_FALSE(LoginStreakManager::Get().CollectedToday());
    // Tile 3 is day 4. It stays claimable, so the reward can still be collected later.
    EXPECT_TRUE(calendar.DayTile(3).IsClaimable());
}

}  // namespace
}  // namespace ok::test
