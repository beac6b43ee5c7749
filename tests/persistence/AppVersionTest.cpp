// The running version against the one that ran last: only the first number of a version counts.
#include <gtest/gtest.h>

#include "PersistenceTest.h"
#include "persistence/AppVersion.h"

namespace ok::test {
namespace {

TEST(AppVersionParse, TakesTheIntegerBeforeTheFirstDot) {
    const struct {
        const char* text;
        int version;
    } cases[] = {
        {"90.0.0", 90}, {"30", 30}, {"7.12", 7}, {"0.1.0", 0}, {"", 0}, {".5", 0},
        {"abc", 0},     {"9a.1", 0}, {"-3.0", 0}, {"99999999999.0", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(AppVersion::ParseVersionString(c.text), c.version) << '"' << c.text << '"';
}

// Migrations, special events and the update prompt compare against this: a build whose first
// number is 0 would never migrate anything.
TEST(AppVersionParse, TheBuildsVersionIsAboveEveryMigration) { EXPECT_GE(AppVersion::CurrentVersion(), 90); }

class AppVersionTest : public PersistenceTest {};

TEST_F(AppVersionTest, AFirstInstallHasNoLastVersionUntilOneIsSaved) {
    const AppVersion version(PersistentDataManager::Get());
    EXPECT_EQ(version.LastRunVersion(), 0);
    EXPECT_TRUE(version.HasVersionChanged());
    version.UpdateLastRunVersion();
    EXPECT_EQ(version.LastRunVersion(), AppVersion::CurrentVersion());
    EXPECT_FALSE(version.HasVersionChanged());
}

TEST_F(AppVersionTest, AStandInVersionTextIsTheOneSaved) {
    auto& text = AppVersion::RunningText();
    const std::string build = text;
    text = "91.2.0";
    const AppVersion version(PersistentDataManager::Get());
    version.UpdateLastRunVersion();
    EXPECT_EQ(version.LastRunVersion(), 91);
    text = build;
    EXPECT_TRUE(version.HasVersionChanged());
}

}  // namespace
}  // namespace ok::test
