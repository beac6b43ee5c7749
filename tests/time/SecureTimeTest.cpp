/*
 * Checks the clock that joins a server time to the device clock. A successful refresh stores an
 * anchor: the server's instant and where the device clock stood. The current time is that instant
 * plus the device's movement since, while the last secure time stays as the server gave it.
 * Requests wait in the scripted server until a test answers them, so the state in between can be
 * examined.
 */
#include "time/SecureTime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ManualLocalTimeProvider.h"
#include "time/ScriptedServerTime.h"

namespace ok {
namespace {

constexpr std::int64_t kT0 = 1'600'000'000;  // 2020-09-13 12:26:40 UTC
constexpr std::int64_t kMicros = 1'000'000;

class SecureTimeTest : public ::testing::Test {
protected:
    // An hour behind the server's kT0 and in another zone, so a device reading can't pass for a
    // server one.
    std::shared_ptr<ManualLocalTimeProvider> device = std::make_shared<ManualLocalTimeProvider>(kT0 - 3600, 7200);
    std::shared_ptr<test::ScriptedServerTime> server = std::make_shared<test::ScriptedServerTime>();
    SecureTime clock{device, server};
};

TEST_F(SecureTimeTest, BeforeAnyAnswerItIsTheDeviceClockAndNothingIsSecure) {
    EXPECT_FALSE(clock.HasServerTime());
    EXPECT_FALSE(clock.GetLastSecureTime());
    EXPECT_EQ(clock.GetCurrentTime().utcMicroseconds, device->GetTime().utcMicroseconds);
    EXPECT_EQ(server->requests, 0) << "nothing is asked before a refresh";
}

TEST_F(SecureTimeTest, RefreshesAskedWhileOneIsInFlightShareItsAnswerInOrder) {
    std::vector<std::string> heard;
    clock.Refresh([&](bool ok) { heard.push_back(std::string("first ") + (ok ? "yes" : "no")); });
    // A refresh without a callback joins the request in flight like the others.
    clock.Refresh();
    clock.Refresh([&](bool ok) { heard.push_back(std::string("second ") + (ok ? "yes" : "no")); });
    EXPECT_EQ(server->requests, 1);
    EXPECT_TRUE(clock.IsRefreshing());
    server->Answer(kT0);
    EXPECT_EQ(heard, (std::vector<std::string>{"first yes", "second yes"}));
    EXPECT_FALSE(clock.IsRefreshing());
    ASSERT_TRUE(clock.GetLastSecureTime());
    EXPECT_EQ(clock.GetLastSecureTime()->UtcSeconds(), kT0);

    // Once answered, the next refresh is a new request with a new outcome.
    clock.Refresh([&](bool ok) { heard.push_back(std::string("third ") + (ok ? "yes" : "no")); });
    EXPECT_EQ(server->requests, 2);
    server->Answer(std::nullopt);
    EXPECT_EQ(heard.back(), "third no");
}

TEST_F(SecureTimeTest, ACallbackMayAskForTheNextRefresh) {
    int outcomes = 0;
    // The request must count as finished before its callbacks run. Otherwise the inner refresh
    // would join the one just answered, and no second request would be sent.
    clock.Refresh([&](bool) {
        ++outcomes;
        clock.Refresh([&](bool ok) { outcomes += ok ? 10 : 100; });
    });
    server->Answer(kT0);
    EXPECT_EQ(outcomes, 1);
    EXPECT_EQ(server->requests, 2) << "the callback's refresh is a request of its own";
    server->Answer(kT0 + 5);
    // 1 from the outer callback and 10 from a successful inner one; a failed one would have made
    // it 101.
    EXPECT_EQ(outcomes, 11);
}

TEST_F(SecureTimeTest, AFailureAfterASuccessKeepsTheOldAnchorRunning) {
    clock.Refresh();
    server->Answer(kT0);
    device->Advance(90);
    bool outcome = true;
    clock.Refresh([&](bool ok) { outcome = ok; });
    server->Answer(std::nullopt);
    EXPECT_FALSE(outcome);
    EXPECT_TRUE(clock.HasServerTime());
    EXPECT_EQ(clock.GetLastSecureTime()->UtcSeconds(), kT0);
    // 90 seconds of device time on top of the first answer: the failed refresh neither moves nor
    // clears the anchor.
    EXPECT_EQ(clock.GetCurrentTime().UtcSeconds(), kT0 + 90);
}

TEST_F(SecureTimeTest, WindingTheDeviceClockMovesOnlyTheCurrentTimeNotTheServersWord) {
    clock.Refresh();
    server->Answer(kT0);
    device->Advance(2 * 86'400.0);
    EXPECT_EQ(clock.GetCurrentTime().UtcSeconds(), kT0 + 2 * 86'400);
    EXPECT_EQ(clock.GetLastSecureTime()->UtcSeconds(), kT0);
    device->Advance(-5 * 86'400.0);
    // Two days forward and five back leave the device three days before the anchor, and the
    // current time follows it below the server's instant.
    EXPECT_EQ(clock.GetCurrentTime().UtcSeconds(), kT0 - 3 * 86'400);
}

TEST_F(SecureTimeTest, AZoneOrDaylightSavingChangeDoesNotMoveTheSecureInstant) {
    clock.Refresh();
    server->Answer(kT0);
    device->Advance(60);
    const LocalTime before = clock.GetCurrentTime();
    EXPECT_EQ(before.utcOffsetSeconds, 7200);
    device->SetUtcOffset(-5 * 3600);  // a flight west, or the clocks going back
    const LocalTime after = clock.GetCurrentTime();
    EXPECT_EQ(after.utcMicroseconds, before.utcMicroseconds);
    EXPECT_EQ(after.utcOffsetSeconds, -5 * 3600) << "shown in the zone in force now";
    // The offset is looked up at each reading and not stored with the anchor, so even the last
    // secure time shows the new zone.
    EXPECT_EQ(clock.GetLastSecureTime()->utcOffsetSeconds, -5 * 3600);
    EXPECT_EQ(clock.GetLastSecureTime()->utcMicroseconds, kT0 * kMicros);
}

TEST_F(SecureTimeTest, ALateAnswerForAClockThatIsGoneIsDropped) {
    auto owned = std::make_unique<SecureTime>(device, server);
    bool called = false;
    owned->Refresh([&](bool) { called = true; });
    owned.reset();
    // The server still holds the callback of the destroyed clock, so calling it must neither touch
    // that object nor reach its listener.
    server->Answer(kT0);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace ok
