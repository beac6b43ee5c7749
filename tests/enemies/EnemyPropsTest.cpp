// Balance lookups of enemy kinds.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "enemies/EnemyProps.h"
#include "platform/Log.h"
#include "support/EnemyBalanceFixture.h"

namespace ok {
namespace {

using test::Entry;
using test::Group;

// The root is edited first and then moved into the BalanceScope, so every override has to come
// before that line. Growth is linear from level 1: Devil health gains 10 a level, so level 4 gives
// 100 + 3 * 10 = 130, and its reward gains 2 a level, so level 6 gives 10 + 5 * 2 = 20.
TEST(EnemyProps, HealthAndRewardGrowWithLevelAndNeverWrap) {
    GameConfig::Root root = test::MakeBalance();
    root.balance.enemies[1].reward = std::numeric_limits<uint64_t>::max();
    root.balance.enemies[2].reward_scale = -50.0f;
    test::BalanceScope balance(std::move(root));
    EXPECT_FLOAT_EQ(EnemyProps::Health(EnemyType::Devil, 1), 100.0f);
    EXPECT_FLOAT_EQ(EnemyProps::Health(EnemyType::Devil, 4), 130.0f);
    EXPECT_EQ(EnemyProps::Reward(EnemyType::Devil, 1), 10u);
    EXPECT_EQ(EnemyProps::Reward(EnemyType::Devil, 6), 20u);
    // The base reward already sits at the top of uint64_t, so 999 levels of growth must stick
    // there instead of wrapping to a small number.
    EXPECT_EQ(EnemyProps::Reward(EnemyType::Tank, 1000), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(EnemyProps::Reward(EnemyType::Wizard, 3), 0u);  // negative comes out as nothing
    EXPECT_FLOAT_EQ(EnemyProps::Speed(EnemyType::Devil), 1.0f);
}

TEST(EnemyProps, WorldListsAnswerLevelsAndPresence) {
    GameConfig::Root root = test::MakeBalance();
    root.balance.worlds[1].waves = {
        Entry(0, 10, {Group(EnemyType::Tank, 3, 1), Group(EnemyType::Tank, 9, 1)}),
        Entry(4, 10, {Group(EnemyType::Devil, 6, 1)}, GameConfig::WaveData::BlendMode::Add),
        Entry(5, 10, {Group(EnemyType::Devil, 2, 1)}),
    };
    test::BalanceScope balance(std::move(root));
    // Devil is listed at level 6 and then at level 2, and the later entry wins.
    EXPECT_EQ(EnemyProps::HighestLevel(EnemyType::Devil, 1), 2);  // the latest entry, not the highest
    EXPECT_EQ(EnemyProps::HighestLevel(EnemyType::Tank, 1), 3);   // its first group
    // A kind that no wave of the world lists falls back to level 1, the same answer as for an
    // unknown world.
    EXPECT_EQ(EnemyProps::HighestLevel(EnemyType::Wizard, 1), 1);
    EXPECT_EQ(EnemyProps::HighestLevel(EnemyType::Devil, 7), 1);  // no such world
    EXPECT_TRUE(EnemyProps::IsInWorld(EnemyType::Tank, 1));
    EXPECT_FALSE(EnemyProps::IsInWorld(EnemyType::Tank, 0));
    EXPECT_FLOAT_EQ(EnemyProps::GetHealthMultiplier(0), 1.0f);
    EXPECT_FLOAT_EQ(EnemyProps::GetHealthMultiplier(3), 8.0f);
}

TEST(EnemyProps, KindsAndTheirOrdinaryTwins) {
    EXPECT_EQ(EnemyProps::NonBossEnemyForMiniBossType(EnemyType::Tank_MINIBOSS), EnemyType::Tank);
    EXPECT_EQ(EnemyProps::NonBossEnemyForMiniBossType(EnemyType::Raptor_MINIBOSS), EnemyType::Raptor);
    EXPECT_EQ(EnemyProps::NonBossEnemyForMiniBossType(EnemyType::Splitting_L3_MINIBOSS), EnemyType::Splitting_L3);
    LogCapture log;
    // A kind without an ordinary twin logs an error and still yields a usable kind, Devil.
    EXPECT_EQ(EnemyProps::NonBossEnemyForMiniBossType(EnemyType::BossTrex), EnemyType::Devil);
    EXPECT_TRUE(log.Has(LogLevel::Error, "****NO NON-BOSS ENEMY DEFINED FOR MINI BOSS TYPE!! ****"));
    int bosses = 0;
    int miniBosses = 0;
    // Walks the whole enum, so a kind added to or dropped from either group shows up as a changed
    // total.
    for (int i = 0; i < kEnemyTypeCount; ++i) {
        bosses += EnemyProps::IsBoss(static_cast<EnemyType>(i)) ? 1 : 0;
        miniBosses += EnemyProps::IsMiniBoss(static_cast<EnemyType>(i)) ? 1 : 0;
    }
    EXPECT_EQ(bosses, 5);
    EXPECT_EQ(miniBosses, 17);
}

}  // namespace
}  // namespace ok
