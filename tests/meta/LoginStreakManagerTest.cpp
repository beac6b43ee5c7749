// The login streak's day logic on a time server that answers when the test says so: which
// answer decides, what a reward taken meanwhile does, the saved time that never runs back,
// damaged records, and the calendar's rewards by day.
#include "meta/LoginStreakManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "config/GameConfigManager.h"
#include "core/Session.h"
#include "persistence/PersistentDataManager.h"
#include "platform/LocalClock.h"
#include "platform/ManualLocalTimeProvider.h"
#include "support/TempDataFolder.h"
#include "time/SecureTimeProvider.h"

namespace ok {
namespace {

constexpr std::int64_t kT0 = 1'600'000'000;  // 2020-09-13 12:26:40 UTC
constexpr std::int64_t kDay = 86'400;

// Holds each request until the test answers it with a time, or with nothing.
class LateServer final : public IServerTimeProvider {
public:
    void GetTime(Callback callback) override { pending.push_back(std::move(callback)); }
    void Answer(std::optional<std::int64_t> utcSeconds) {
        auto callbacks = std::move(pending);
        pending.clear();
        for (auto& callback : callbacks) {
            callback(utcSeconds ? std::optional<LocalTime>(LocalTime{*utcSeconds * 1'000'000, 0}) : std::nullopt);
        }
    }
    std::vector<Callback> pending;
};

class LoginStreakTest : public ::testing::Test {
protected:
    void SetUp() override {
        Session::End();
        LocalClock::Set(device);
        SecureTimeProvider::Init(std::make_unique<SecureTime>(device, server));
    }
    void TearDown() override {
        Session::End();
        LocalClock::Set(nullptr);
    }
    void Save(std::int32_t timestamp, int day, bool collected) {
        LoginStreakV2 record;
        record.last_login_timestamp = timestamp;
        record.day = day;
        record.collected_today = collected;
        PersistentDataManager::Get().SaveLoginStreakData(record);
    }
    static std::int32_t Saved() { return PersistentDataManager::Get().LoadLoginStreakData()->last_login_timestamp; }
    // An entry at server time t, answered at once.
    LoginStreakManager& Enter(std::int64_t t) {
        device->SetUtcSeconds(t);
        LoginStreakManager& streak = LoginStreakManager::Get();
        streak.ProcessLogin();
        server->Answer(t);
        return streak;
    }

    test::TempDataFolder folder;
    std::shared_ptr<ManualLocalTimeProvider> device = std::make_shared<ManualLocalTimeProvider>(kT0, 0);
    std::shared_ptr<LateServer> server = std::make_shared<LateServer>();
};

TEST_F(LoginStreakTest, NothingIsJudgedOrSavedBeforeTheServerAnswersAndAFailureKeepsTheDay) {
    Save(static_cast<std::int32_t>(kT0 - kDay), 3, true);
    device->SetUtcSeconds(kT0);
    LoginStreakManager& streak = LoginStreakManager::Get();
    streak.ProcessLogin();
    EXPECT_TRUE(streak.WaitingForServer());
    EXPECT_EQ(streak.GetDay(), 3) << "the saved day shows meanwhile";
    EXPECT_EQ(Saved(), kT0 - kDay);
    server->Answer(std::nullopt);
    EXPECT_FALSE(streak.WaitingForServer());
    EXPECT_EQ(streak.GetDay(), 3);
    EXPECT_EQ(Saved(), kT0 - kDay);
    streak.ProcessLogin();
    server->Answer(kT0);
    EXPECT_EQ(streak.GetDay(), 4);
    EXPECT_TRUE(streak.IsNewDay());
}

// Two entries before one answer (the second shares the first's request): the day moves on once.
TEST_F(LoginStreakTest, TwoEntriesWaitingOnOneAnswerMoveTheDayOnOnce) {
    Save(static_cast<std::int32_t>(kT0 - kDay), 3, true);
    LoginStreakManager& streak = LoginStreakManager::Get();
    streak.ProcessLogin();
    streak.ProcessLogin();
    EXPECT_EQ(server->pending.size(), 1u);
    server->Answer(kT0);
    EXPECT_EQ(streak.GetDay(), 4);
    EXPECT_FALSE(streak.WaitingForServer());
    streak.SetCollectedToday();
    streak.ProcessLogin();
    server->Answer(kT0 + 60);
    EXPECT_EQ(streak.GetDay(), 4);
}

// Yesterday's day 3 was never collected: collecting it while this entry's answer is on its way
// must not also open day 4 today, even with the device clock wound back so the save keeps
// yesterday's time.
TEST_F(LoginStreakTest, ARewardTakenWhileTheAnswerIsOnItsWayDoesNotOpenTheNextDay) {
    Save(static_cast<std::int32_t>(kT0 - kDay), 3, false);
    device->SetUtcSeconds(kT0 - 2 * kDay);
    LoginStreakManager& streak = LoginStreakManager::Get();
    streak.ProcessLogin();
    ASSERT_TRUE(streak.CanCollect(-1));
    streak.SetCollectedToday();
    EXPECT_EQ(Saved(), kT0 - kDay) << "the saved time never runs back";
    server->Answer(kT0);
    EXPECT_EQ(streak.GetDay(), 3);
    EXPECT_FALSE(streak.RewardWaiting());
}

TEST_F(LoginStreakTest, WindingTheDeviceBackAfterTheAnswerNeverMovesTheSavedTimeBack) {
    LoginStreakManager& streak = Enter(kT0);
    ASSERT_EQ(streak.GetDay(), 1);
    device->Advance(-static_cast<double>(kDay));
    streak.SetCollectedToday();
    EXPECT_EQ(Saved(), kT0);
    Enter(kT0 + 600);
    EXPECT_EQ(streak.GetDay(), 1) << "the same day on the server";
    Enter(kT0 + kDay);
    EXPECT_EQ(streak.GetDay(), 2);
}

TEST_F(LoginStreakTest, DamagedRecordsAreKeptInRange) {
    struct Case {
        std::int32_t timestamp;
        int day;
        bool collected;
        int dayAfter;
        std::int32_t savedAfter;
    };
    const auto t0 = static_cast<std::int32_t>(kT0);
    const Case cases[] = {
        {t0, 0, false, 1, t0},                     // not a cycle's last day
        {t0 - 1000, -3, true, 1, t0},              // same day, nothing new
        {t0 - 2 * kDay, -3, true, 2, t0},          // collected long ago: the next day
        {t0, INT_MAX, false, LoginStreakManager::MaxDay, t0},
        {t0 - kDay, LoginStreakManager::MaxDay, true, LoginStreakManager::MaxDay, t0},  // the end stays the end
        {t0 + 3600, 2, true, 2, t0 + 3600},        // an hour ahead: kept, never earlier
        {INT_MAX - 1, 2, true, 2, t0},             // years ahead: today
    };
    for (const Case& c : cases) {
        Session::End();
        LocalClock::Set(device);
        SecureTimeProvider::Init(std::make_unique<SecureTime>(device, server));
        Save(c.timestamp, c.day, c.collected);
        const LoginStreakManager& streak = Enter(kT0);
        EXPECT_EQ(streak.GetDay(), c.dayAfter) << c.day << " @" << c.timestamp;
        EXPECT_EQ(Saved(), c.savedAfter) << c.day << " @" << c.timestamp;
    }
}

TEST_F(LoginStreakTest, TheCalendarsRewardsFollowTheCycleOfTheDay) {
    auto config = std::make_shared<GameConfig::Root>();
    for (int i = 0; i < 10; ++i) {
        GameConfig::DailyReward reward;
        reward.type = i % 2 == 0 ? ItemType::HardCurrency : ItemType::Chest;
        reward.amount = static_cast<std::uint64_t>(100 + i);
        config->balance.daily_rewards.push_back(reward);
    }
    GameConfigManager::Publish(config);
    struct Case {
        int day;
        int firstDay;  // of item 0; items 6..9 are the cycle's last day
    };
    for (const Case c : {Case{1, 1}, Case{6, 1}, Case{7, 1}, Case{8, 8}, Case{9, 8}, Case{14, 8}, Case{15, 15},
                         Case{LoginStreakManager::MaxDay, 999'999 + 1}}) {
        Save(static_cast<std::int32_t>(kT0), c.day, false);
        const LoginStreakManager& streak = Enter(kT0);
        const std::vector<DailyRewardItem> items = streak.GetRewards();
        ASSERT_EQ(items.size(), 10u) << c.day;
        for (int i = 0; i < 10; ++i) {
            const DailyRewardItem& item = items[static_cast<std::size_t>(i)];
            EXPECT_EQ(item.amount, static_cast<std::uint64_t>(100 + i)) << c.day << " item " << i;
            EXPECT_EQ(item.day, i < 6 ? c.firstDay + i : c.firstDay + 6) << c.day << " item " << i;
        }
    }
    config->balance.daily_rewards.pop_back();
    EXPECT_TRUE(LoginStreakManager::Get().GetRewards().empty()) << "nine rewards cannot fill a calendar";
    GameConfigManager::Reset();
}

}  // namespace
}  // namespace ok
