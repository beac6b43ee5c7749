/*
 * Checks an integer key-value store that is kept in preferences.json, here inside a temporary
 * folder. Tests change values through the shared object, call Save, then drop that object and
 * fetch a new one, so what they read back comes from disk. Tests of bad content write the file and
 * start the log capture before the first Get, since loading is when that content is read and
 * complained about.
 */
#include "platform/Preferences.h"

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "support/TempDataFolder.h"

namespace ok {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    // Get hands out one shared object, so it is dropped around each test to keep values from
    // leaking into the next.
    void SetUp() override { Preferences::Reset(); }
    void TearDown() override { Preferences::Reset(); }
    // What the next run of the game would see.
    Preferences& Reopen() {
        Preferences::Reset();
        return Preferences::Get();
    }
    // Constructed before SetUp and destroyed after TearDown, so both resets run while the folder
    // exists.
    test::TempDataFolder folder;
};

TEST_F(PreferencesTest, SavedValuesSurviveARestartAndUnsavedOnesDoNot) {
    auto& p = Preferences::Get();
    EXPECT_FALSE(p.HasKey("Rate Game"));
    EXPECT_EQ(p.GetInt("Rate Game"), 0);
    EXPECT_EQ(p.GetInt("ShowBuyTower", 7), 7);
    p.SetInt("Rate Game", 1);
    p.SetInt("ShowBuyTower", -3);
    p.SetInt("Dismissed Rating 13", 2147483647);
    ASSERT_TRUE(p.Save());
    p.SetInt("RiggedCardsCollected", 4);  // never saved

    auto& again = Reopen();
    EXPECT_EQ(again.GetInt("Rate Game"), 1);
    EXPECT_EQ(again.GetInt("ShowBuyTower"), -3);
    EXPECT_EQ(again.GetInt("Dismissed Rating 13"), 2147483647);
    EXPECT_FALSE(again.HasKey("RiggedCardsCollected"));
}

TEST_F(PreferencesTest, DeletionsAreSavedToo) {
    auto& p = Preferences::Get();
    p.SetInt("a", 1);
    p.SetInt("b", 2);
    p.SetInt("c", 3);
    p.Save();
    p.DeleteKey("b");
    p.DeleteKey("never there");
    p.Save();
    auto& again = Reopen();
    EXPECT_TRUE(again.HasKey("a"));
    EXPECT_FALSE(again.HasKey("b"));
    again.DeleteAll();
    again.Save();
    EXPECT_FALSE(Reopen().HasKey("a"));
    EXPECT_FALSE(Preferences::Get().HasKey("c"));
}

TEST_F(PreferencesTest, BrokenFileIsLoggedAndStartsEmptyUntilTheNextSaveReplacesIt) {
    // The pair itself is complete and only the closing brace is missing, yet nothing is salvaged:
    // Rate Game must read as absent.
    folder.Write("preferences.json", "{\"Rate Game\": 1,");
    LogCapture log;
    auto& p = Preferences::Get();
    EXPECT_TRUE(log.Has(LogLevel::Error, "Couldn't read preferences.json; starting with no preferences."));
    EXPECT_FALSE(p.HasKey("Rate Game"));
    p.SetInt("ShowBuyTower", 1);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(Reopen().GetInt("ShowBuyTower"), 1);
}

TEST_F(PreferencesTest, ValuesThatAreNotIntegersAreSkippedOneByOne) {
    folder.Write("preferences.json",
                 R"({"good": 5, "text": "1", "real": 1.5, "huge": 9999999999, "list": [1], "negative": -2,
                    "top": 18446744073709551615, "low": -2147483649, "least": -2147483648})");
    LogCapture log;
    auto& p = Preferences::Get();
    EXPECT_EQ(p.GetInt("good"), 5);
    EXPECT_EQ(p.GetInt("negative"), -2);
    // Written as a subtraction because 2147483648 does not fit in an int, so -2147483648 would be
    // a negated wider literal.
    EXPECT_EQ(p.GetInt("least"), -2147483647 - 1);
    // 2^64 - 1 must not come back as -1.
    for (const char* key : {"text", "real", "huge", "list", "top", "low"}) {
        EXPECT_FALSE(p.HasKey(key)) << key;
        EXPECT_TRUE(log.Has(LogLevel::Warning, std::string("Ignoring preference \"") + key + "\": not a 32-bit integer."));
    }
}

TEST_F(PreferencesTest, AFailedSaveIsReportedAndKeepsTheChangesForALaterSave) {
    auto& p = Preferences::Get();
    p.SetInt("a", 1);
    // A folder where the file should be makes the rename fail.
    std::filesystem::create_directories(folder.File("preferences.json") / "blocker");
    LogCapture log;
    EXPECT_FALSE(p.Save());
    EXPECT_TRUE(log.Contains("Couldn't save preferences.json"));
    // With the obstacle gone, Save is called again without repeating SetInt, so a=1 can only come
    // from the change kept in memory.
    std::filesystem::remove_all(folder.File("preferences.json"));
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(Reopen().GetInt("a"), 1);
}

}  // namespace
}  // namespace ok
