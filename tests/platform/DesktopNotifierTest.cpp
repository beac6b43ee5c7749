// A reminder due while the game waits is handed to the desktop's notifier (and only logged where
// there is none); the notifier passes the texts to the system's tool as plain arguments, so
// nothing in them is ever run.
#include "platform/DesktopNotifier.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/ManualLocalTimeProvider.h"
#include "support/TempDataFolder.h"

namespace ok {
namespace {

// `Remember` is handed over as a plain function and can capture nothing, so what it sees is kept
// in this static list. The list is not emptied between tests; another test using it has to count
// from the size it finds.
std::vector<LocalNotification>& ShownNotifications() {
    static std::vector<LocalNotification> shown;
    return shown;
}
bool Remember(const LocalNotification& n) {
    ShownNotifications().push_back(n);
    return true;
}

TEST(DesktopNotifier, ADueReminderIsShownWhereANotifierIsAndLoggedWhereNot) {
    test::TempDataFolder folder;
    // The clock has to be in place before anything is scheduled, because a reminder's fire time is
    // worked out from the current time plus its delay.
    auto clock = std::make_shared<ManualLocalTimeProvider>(1'700'000'000);
    LocalClock::Set(clock);
    LocalNotifications::Reset();
    auto& scheduler = LocalNotifications::Get();
    scheduler.Initialize({"game_channel0", "Game", "Reminders"});
    LocalNotification n;
    n.title = "soon";
    n.text = "text";
    n.delaySeconds = 60;
    scheduler.Schedule(n);
    // The same object is changed and scheduled again. The first reminder must keep its own title,
    // which the "soon text" log line checks.
    n.title = "later";
    scheduler.Schedule(n);
    LogCapture log;
    LocalNotifications::SetNotifier(&Remember);
    clock->Advance(61);
    scheduler.DeliverDueNow();
    // With the notifier taken away, the third reminder, due 61 seconds on, can only be logged:
    // "delivered" instead of "shown".
    LocalNotifications::SetNotifier(nullptr);
    ASSERT_EQ(ShownNotifications().size(), 2u);
    EXPECT_TRUE(log.Contains("Notification shown: soon text"));
    EXPECT_TRUE(scheduler.Scheduled().empty());
    scheduler.Schedule(n);
    clock->Advance(61);
    scheduler.DeliverDueNow();
    EXPECT_TRUE(log.Contains("Notification delivered: later text"));
    LocalNotifications::Reset();
    LocalClock::Set(nullptr);
}

TEST(DesktopNotifier, TheTextsReachTheToolAsTheyAreAndRunNothing) {
    test::TempDataFolder folder;
    const std::filesystem::path tool = folder.Path() / "notify-send";
    const std::filesystem::path out = folder.Path() / "args.txt";
    const std::filesystem::path trap = folder.Path() / "ran";
    {
        // The inner scope closes the script before it is run; until then its text may be
        // unflushed, and Linux refuses to execute a file that is open for writing.
        std::ofstream script(tool);
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string() << "'\n";
    }
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied, since `setenv` may invalidate the pointer that `getenv` returned.
    const std::string saved = oldPath != nullptr ? oldPath : "";
    ::setenv("PATH", folder.Path().c_str(), 1);
    EXPECT_TRUE(DesktopNotifier::Available());
    LocalNotification n;
    n.title = "$(touch " + trap.string() + ")";
    n.text = "; touch " + trap.string() + " `touch " + trap.string() + "`";
    EXPECT_TRUE(DesktopNotifier::Show(n));
    ::setenv("PATH", saved.c_str(), 1);
    // Nothing waits here, so the test counts on the tool having finished by the time `Show`
    // returns.
    std::ifstream in(out);
    std::string app, separator, title, text;
    std::getline(in, app);
    std::getline(in, separator);
    std::getline(in, title);
    std::getline(in, text);
    EXPECT_EQ(app, "--app-name=Oven Keep");
    // The `--` ends the options, so a title that begins with a dash is still read as text.
    EXPECT_EQ(separator, "--");
    EXPECT_EQ(title, n.title);
    EXPECT_EQ(text, n.text);
    EXPECT_FALSE(std::filesystem::exists(trap));
}

TEST(DesktopNotifier, NoToolNothingShown) {
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath != nullptr ? oldPath : "";
    ::setenv("PATH", "/nonexistent-folder", 1);
    // The tool is looked up in the PATH of the moment; an answer remembered from the test above
    // would fail here.
    EXPECT_FALSE(DesktopNotifier::Available());
    EXPECT_FALSE(DesktopNotifier::Show(LocalNotification{}));
    ::setenv("PATH", saved.c_str(), 1);
}

}  // namespace
}  // namespace ok
