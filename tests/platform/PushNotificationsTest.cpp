/*
 * Takes the shared push object from reset through initialization to an opened notification,
 * judging it by its flag and its log lines.
 */
#include "platform/PushNotifications.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace ok {
namespace {

TEST(PushNotificationsTest, SetUpLogsOneLineWithoutTheIdAndOpeningLogsTheFixedText) {
    PushNotifications::Reset();
    LogCapture log;
    auto& push = PushNotifications::Get();
    EXPECT_FALSE(push.IsInitialized());
    push.Initialize({"secret-app-id", false, false, true});
    EXPECT_TRUE(push.IsInitialized());
    // Exactly one line is required, so checking index 0 for the id covers everything logged so
    // far.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.find("secret-app-id"), std::string::npos);
    EXPECT_TRUE(log.Contains("permission prompt off"));
    push.NotificationOpened();
    EXPECT_TRUE(log.Has(LogLevel::Info, "handle notification opened!"));
    PushNotifications::Reset();
}

}  // namespace
}  // namespace ok
