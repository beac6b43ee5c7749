/*
 * Tests reminders that are scheduled against the game's clock and kept in `notifications.json`, so
 * that they survive a restart. Each test works in its own temporary data folder with a manual
 * clock; `Reset` drops the service in memory, and the next `Get` starts from the file, which is
 * how a restart is imitated. The service has to be initialised with a channel before it accepts
 * reminders. An id of 0 means that a reminder was refused.
 */
#include "platform/LocalNotifications.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/ManualLocalTimeProvider.h"
#include "support/TempDataFolder.h"

namespace ok {
namespace {

constexpr std::int64_t kNow = 1'700'000'000;

class LocalNotificationsTest : public ::testing::Test {
protected:
    // Drops a service left by an earlier test, which would still hold that test's reminders. The
    // folder and the clock are members and so exist before the first `Get`.
    void SetUp() override {
        LocalNotifications::Reset();
        LocalClock::Set(clock);
    }
    void TearDown() override {
        LocalNotifications::Reset();
        LocalClock::Set(nullptr);
    }
    // May be called repeatedly: initialising a running service again keeps its pending reminders.
    LocalNotifications& Ready() {
        auto& n = LocalNotifications::Get();
        n.Initialize({"game_channel0", "Game", "Reminders"});
        return n;
    }
    // Parsed anew on each call, so the tests see what has really reached the disk.
    nlohmann::json File() const { return nlohmann::json::parse(folder.Read("notifications.json")); }
    static LocalNotification Reminder(std::string title, double delaySeconds) {
        LocalNotification n;
        n.title = std::move(title);
        n.text = "Come get 12hrs worth of cookies - don’t lose out! 🤑";
        n.delaySeconds = delaySeconds;
        return n;
    }

    test::TempDataFolder folder;
    std::shared_ptr<ManualLocalTimeProvider> clock = std::make_shared<ManualLocalTimeProvider>(kNow);
};

TEST_F(LocalNotificationsTest, ScheduledRemindersAreListedWithTheirFireTime) {
    auto& n = LocalNotifications::Get();
    EXPECT_FALSE(n.IsInitialized());
    n.Initialize({"game_channel0", "Game", "Reminders"});
    EXPECT_TRUE(n.IsInitialized());

    int first = n.Schedule(Reminder("🚨 Your Cookies Are Waiting!", 720 * 60));
    int second = n.Schedule(Reminder("", 60.2));  // rounded up: never early
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);

    auto doc = File();
    ASSERT_EQ(doc["scheduled"].size(), 2u);
    auto& a = doc["scheduled"][0];
    EXPECT_EQ(a["title"], "🚨 Your Cookies Are Waiting!");
    EXPECT_EQ(a["text"], "Come get 12hrs worth of cookies - don’t lose out! 🤑");
    EXPECT_EQ(a["channel"], "game_channel0");
    // 720 minutes are 43,200 seconds, or twelve hours after `kNow`; the readable time on the next
    // line is the same moment.
    EXPECT_EQ(a["fire_time"], kNow + 12 * 3600);
    EXPECT_EQ(a["fire_time_utc"], "2023-11-15T10:13:20Z");
    EXPECT_EQ(a["badge"], 1);
    EXPECT_EQ(a["reschedule"], false);
    EXPECT_EQ(a["small_icon"], "small_icon");
    EXPECT_EQ(a["large_icon"], "large_icon");
    // 60.2 seconds become 61; rounding down would fire 0.2 seconds too soon.
    EXPECT_EQ(doc["scheduled"][1]["fire_time"], kNow + 61);

    n.CancelAll();
    EXPECT_TRUE(n.Scheduled().empty());
    EXPECT_TRUE(File()["scheduled"].empty());
}

TEST_F(LocalNotificationsTest, RefusesUnknownChannelsAndImpossibleDelays) {
    LogCapture log;
    auto& n = LocalNotifications::Get();
    EXPECT_EQ(n.Schedule(Reminder("before set-up", 60)), 0);
    Ready();
    LocalNotification other = Reminder("x", 60);
    other.channel = "other";
    EXPECT_EQ(n.Schedule(other), 0);
    // 1e300 is finite, yet far beyond what a 64-bit count of seconds can hold, so a check for
    // infinity alone would let it through.
    for (double delay : {-1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 1e300})
        EXPECT_EQ(n.Schedule(Reminder("x", delay)), 0) << delay;
    EXPECT_TRUE(n.Scheduled().empty());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Notification not scheduled: unknown channel \"other\"."));
}

TEST_F(LocalNotificationsTest, PendingRemindersOutliveTheRunAndDueOnesAreDeliveredOnReturn) {
    Ready().Schedule(Reminder("one minute", 60));
    Ready().Schedule(Reminder("a day", 24 * 3600));
    // Stands for the end of the run: only the file carries the two reminders over.
    LocalNotifications::Reset();

    clock->Advance(3600);  // the player comes back an hour later
    // Set up before the service returns, because the overdue reminder is delivered and logged
    // while it is being brought up.
    LogCapture log;
    auto& n = Ready();
    auto left = n.Scheduled();
    // 3,600 seconds have passed: beyond the 60 of the first reminder, short of the 86,400 of the
    // second.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].notification.title, "a day");
    EXPECT_EQ(left[0].fireTime, kNow + 24 * 3600);
    EXPECT_TRUE(log.Contains("Notification delivered: one minute"));
    EXPECT_EQ(File()["scheduled"].size(), 1u);
    // Ids keep counting past the ones already in the file.
    EXPECT_GT(n.Schedule(Reminder("later", 60)), left[0].id);
}

TEST_F(LocalNotificationsTest, ABrokenFileIsLoggedAndForgotten) {
    for (const char* text : {"{", "[]", R"({"scheduled": 3})"}) {
        folder.Write("notifications.json", text);
        // Comes after the write, so that the next `Get` reads the new text and not what it had in
        // memory.
        LocalNotifications::Reset();
        LogCapture log;
        EXPECT_TRUE(LocalNotifications::Get().Scheduled().empty()) << text;
        EXPECT_TRUE(log.Has(LogLevel::Error, "Couldn't read notifications.json; no reminders are pending.")) << text;
    }
    // Entries are judged one by one: 7 is no object and "x" no numeric id, so both are skipped,
    // while the third stays and only its unusable title becomes empty. Its fire time lies after
    // `kNow`, so it is still pending.
    folder.Write("notifications.json", R"({"scheduled": [7, {"id": "x"}, {"id": 3, "fire_time": 1800000000, "title": 5}]})");
    LocalNotifications::Reset();
    auto list = LocalNotifications::Get().Scheduled();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, 3);
    EXPECT_EQ(list[0].notification.title, "");
}

}  // namespace
}  // namespace ok
