// The achievements and the daily challenges: counting, goals reached, claims that pay once, the
// day's reset and what a restart keeps of them.
#include <gtest/gtest.h>

#include <string>

#include "meta/AchievementManager.h"
#include "meta/ChallengesManager.h"
#include "persistence/LocalStorage.h"
#include "platform/Log.h"
#include "support/TempDataFolder.h"

namespace ok::test {
namespace {

// Both managers are global and work on one storage over a temporary folder. The folder is declared
// first, so it outlives the storage.
class Goals : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }
    // Replaces the managers while the storage still exists, since they were given its address and
    // the member is destroyed after this.
    void TearDown() override {
        AchievementManager::Fresh();
        ChallengesManager::Fresh();
    }
    // A new start of the app over the same data folder.
    void Restart() {
        // Fresh drops all progress in memory, so only what was saved comes back. Load goes last:
        // it needs the storage, and it fills in the table entries whose titles match.
        AchievementManager::Fresh();
        ChallengesManager::Fresh();
        AchievementManager& achievements = AchievementManager::Get();
        achievements.Init();
        achievements.SetStorage(&storage);
        achievements.Load();
        ChallengesManager& challenges = ChallengesManager::Get();
        challenges.Init();
        challenges.SetStorage(&storage);
        challenges.Load();
    }
    // Asks the manager on each call, so the entry is the current one after a Restart as well. The
    // index is the position in the table.
    static const AchievementManager::Achievement& Achievement(std::size_t i) { return AchievementManager::Get().Achievements()[i]; }
    static const ChallengesManager::Challenge& Challenge(std::size_t i) { return ChallengesManager::Get().Challenges()[i]; }
    static void Count(AchievementType type, int times) {
        // Counts in single steps, so a goal is met on the way and any further steps run against
        // its limit.
        for (int i = 0; i < times; ++i) AchievementManager::Get().IncrementAchievement(type);
    }
    static void Count(std::string_view title, int times) {
        for (int i = 0; i < times; ++i) ChallengesManager::Get().IncrementChallengesProgress(title);
    }

    TempDataFolder folder;
    LocalStorage storage;
};

// The order matters because claims and the tests here pick entries by position. Inserting one in
// the middle would shift the indexes used below.
TEST_F(Goals, TheTablesHoldTheTwelveAchievementsAndEightChallengesInOrder) {
    const auto& achievements = AchievementManager::Get().Achievements();
    ASSERT_EQ(achievements.size(), 12u);
    EXPECT_EQ(achievements[0].title, "Bronze Survivor");
    EXPECT_EQ(achievements[11].title, "Gold Opener");
    EXPECT_EQ(AchievementManager::Description(achievements[2]), "Kill 500 Enemies");
    EXPECT_EQ(achievements[8].maxProgression, 250);
    EXPECT_EQ(achievements[8].reward, 25u);

    const auto& challenges = ChallengesManager::Get().Challenges();
    ASSERT_EQ(challenges.size(), 8u);
    EXPECT_EQ(challenges[0].title, "OPEN THE GAME");
    EXPECT_EQ(challenges[0].reward.itemType, ItemType::Cupcakes);
    EXPECT_EQ(challenges[0].reward.amount, 5u);
    EXPECT_EQ(challenges[7].title, "UPGRADE TOWERS 20 TIMES");
    EXPECT_EQ(challenges[7].reward.itemType, ItemType::HardCurrency);
    EXPECT_EQ(challenges[7].reward.amount, 10u);
}

TEST_F(Goals, TheTwentyFifthWavePaysBronzeOnceAndItStartsAgainWhileSilverKeepsCounting) {
    // One wave short of the goal of 25, so neither the check nor the claim may succeed yet.
    Count(AchievementType::CompleteWave, 24);
    EXPECT_FALSE(AchievementManager::Get().UpdateAchievements());
    EXPECT_FALSE(AchievementManager::Get().ClaimReward(0).has_value());
    Count(AchievementType::CompleteWave, 1);
    // Reached, but claimable only once the frame's goal check has seen it.
    EXPECT_FALSE(AchievementManager::Get().ClaimReward(0).has_value());
    EXPECT_TRUE(AchievementManager::Get().UpdateAchievements());

    // The claim pays 3 and sets this entry back to 0. Entries 4 and 8 count the same waves towards
    // higher goals and keep their 25.
    EXPECT_EQ(AchievementManager::Get().ClaimReward(0), std::optional<std::uint64_t>(3));
    EXPECT_FALSE(AchievementManager::Get().ClaimReward(0).has_value()) << "a second tap pays nothing";
    EXPECT_EQ(Achievement(0).currentProgression, 0);
    EXPECT_EQ(Achievement(4).currentProgression, 25);
    EXPECT_EQ(Achievement(8).currentProgression, 25);
    EXPECT_EQ(Achievement(1).currentProgression, 0) << "other kinds are not counted";
    EXPECT_FALSE(AchievementManager::Get().UpdateAchievements());
}

TEST_F(Goals, ProgressPastTheGoalIsNotKept) {
    Count(AchievementType::KillEnemy, 600);
    // One kill counts for each achievement of its kind. Of 600 kills this entry keeps 500, its
    // goal, while entry 6 has a higher goal and keeps them all.
    EXPECT_EQ(Achievement(2).currentProgression, 500);
    EXPECT_EQ(Achievement(6).currentProgression, 600);
    Count(ChallengesManager::KillEnemies, 300);
    EXPECT_EQ(Challenge(4).currentProgression, 250);
}

TEST_F(Goals, AnUnknownKindIsLoggedAndCountsNothing) {
    LogCapture log;
    // The cast makes a value that is none of the known kinds; it must be logged and must not touch
    // any entry.
    AchievementManager::Get().IncrementAchievement(static_cast<AchievementType>(7));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Error incrementing an achievement type that doesn't exist"));
    for (const auto& a : AchievementManager::Get().Achievements()) EXPECT_EQ(a.currentProgression, 0) << a.title;
    ChallengesManager::Get().IncrementChallengesProgress("CATCH 3 DRAGONS");
    EXPECT_EQ(ChallengesManager::Get().ClaimedCount(), 0);
}

TEST_F(Goals, AChallengePaysOnceAndOnlyWhenReached) {
    ChallengesManager& challenges = ChallengesManager::Get();
    // The challenge at index 5 needs two supercharges, so after one the check must not make it
    // claimable.
    Count(ChallengesManager::SuperchargeTowers, 1);
    challenges.UpdateChallenges();
    EXPECT_FALSE(challenges.ClaimReward(5).has_value());
    Count(ChallengesManager::SuperchargeTowers, 1);
    EXPECT_TRUE(challenges.UpdateChallenges());
    const auto reward = challenges.ClaimReward(5);
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(reward->itemType, ItemType::HardCurrency);
    EXPECT_EQ(reward->amount, 10u);
    EXPECT_FALSE(challenges.ClaimReward(5).has_value()) << "a second tap pays nothing";
    // There are eight challenges, so 99 is past the end and must give no reward instead of reading
    // outside the table.
    EXPECT_FALSE(challenges.ClaimReward(99).has_value());
    EXPECT_FALSE(challenges.UpdateChallenges()) << "a claimed challenge no longer lights the badge";
    EXPECT_EQ(challenges.ClaimedCount(), 1);

    // Unlike an achievement, a claimed challenge doesn't start again by itself. Reset clears its
    // progress, its unlocked mark and its claim together.
    challenges.Reset();
    EXPECT_EQ(challenges.ClaimedCount(), 0);
    EXPECT_EQ(Challenge(5).currentProgression, 0);
    EXPECT_FALSE(Challenge(5).unlocked);
}

TEST_F(Goals, ARestartKeepsWhatWasSavedByTitle) {
    Count(AchievementType::OpenChest, 3);
    // Runs the goal check before saving, because that is what sets the unlocked mark expected
    // after the restart.
    AchievementManager::Get().UpdateAchievements();
    Count(ChallengesManager::OpenTheGame, 1);
    Count(ChallengesManager::KillEnemies, 117);
    ChallengesManager::Get().UpdateChallenges();
    ASSERT_TRUE(ChallengesManager::Get().ClaimReward(0).has_value());
    // Both managers are saved by hand here, as Restart throws their state away without saving it.
    AchievementManager::Get().Save();
    ChallengesManager::Get().Save();

    Restart();
    EXPECT_EQ(Achievement(3).currentProgression, 3);
    EXPECT_TRUE(Achievement(3).unlocked);
    EXPECT_EQ(Achievement(11).currentProgression, 3);
    EXPECT_TRUE(Challenge(0).claimed);
    EXPECT_EQ(Challenge(4).currentProgression, 117);
}

TEST_F(Goals, ADocumentOfOtherTitlesOrHugeNumbersLoadsWhatItCan) {
    LogCapture log;
    // One title that is in no table, one count far above its goal and one below zero. Loading
    // skips the first and brings the others into range: 2000000000 becomes 500 and -4 becomes 0.
    folder.Write("achdata", R"({"version":1,"achievements":[{"name":"Platinum Survivor","currentProgression":5,"unlocked":true},)"
                            R"({"name":"Bronze Killer","currentProgression":2000000000,"unlocked":false},)"
                            R"({"name":"Gold Opener","currentProgression":-4,"unlocked":false}]})");
    folder.Write("challengesdata", R"({"version":1,"challenges":[{"name":"KILL 250 ENEMIES","currentProgression":999,"unlocked":true,"claimed":false}]})");
    // The documents are read only in Load, so they take effect with this new start.
    Restart();
    EXPECT_EQ(Achievement(2).currentProgression, 500);
    EXPECT_EQ(Achievement(11).currentProgression, 0);
    // Bronze Killer now stands at its goal but was stored as locked, and loading alone doesn't
    // unlock it; that is left to UpdateAchievements.
    EXPECT_FALSE(AchievementManager::Get().AnyUnlocked()) << "an unknown title unlocks nothing";
    EXPECT_EQ(Challenge(4).currentProgression, 250);
    // The stored unlocked mark is taken over, so the challenge can be claimed without another goal
    // check, with its 999 cut to 250.
    EXPECT_TRUE(ChallengesManager::Get().AnyClaimable());
    EXPECT_EQ(Challenge(0).currentProgression, 0) << "a challenge missing from the document keeps its default";
}

}  // namespace
}  // namespace ok::test
