// Configured waves: keyframe lookup and blending, modifiers, totals and the cycles past the run.
#include <gtest/gtest.h>

#include <vector>

#include "support/EnemyBalanceFixture.h"
#include "platform/Log.h"
#include "waves/UniformSchedule.h"
#include "waves/WaveCreator.h"
#include "waves/WaveDataCollection.h"
#include "waves/WaveDataOps.h"

namespace ok {
namespace {

using test::Entry;
using test::Group;
using BlendMode = GameConfig::WaveData::BlendMode;

// Checks how configured entries become the waves that are played: a collection blends keyframes
// and applies modifiers, totals are worked out from the result, and a creator repeats the run in
// harder cycles. The two keyframes built here, waves 0 and 2, serve most of the cases, which
// change their numbers or append modifiers before building the collection. Wave 1 has no keyframe
// of its own and so exercises the blending. The same list goes to both the collection and the
// creator, as the creator takes its level steps from the entries.
std::vector<GameConfig::WaveData> TwoKeyframes() {
    return {
        Entry(0, 40, {Group(EnemyType::Devil, 1, 10, 0.0f, 0.5f), Group(EnemyType::Tank, 2, 4)}),
        Entry(2, 60, {Group(EnemyType::Devil, 3, 15, 0.2f, 1.0f), Group(EnemyType::Speedy, 1, 8)}),
    };
}

TEST(WaveData, HalfwayBetweenKeyframesBlendsSharedKindsOnly) {
    test::BalanceScope balance;
    const WaveDataCollection collection(TwoKeyframes());
    // Wave 1 lies at fraction (1 - 0) / (2 - 0) = 0.5, so each expected value is the midpoint:
    // duration (40 + 60) / 2 = 50, level (1 + 3) / 2 = 2, end (0.5 + 1.0) / 2 = 0.75.
    const auto wave = collection.GetWave(1);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->duration, 50);
    // Tank exists only in the first keyframe, Speedy only in the second: neither survives.
    ASSERT_EQ(wave->enemies.size(), 1u);
    const GameConfig::WaveEnemyData& devil = wave->enemies[0];
    EXPECT_EQ(devil.type, EnemyType::Devil);
    EXPECT_EQ(devil.count, 12);  // 12.5 truncated
    EXPECT_EQ(devil.level, 2);
    EXPECT_FLOAT_EQ(devil.start, 0.1f);
    EXPECT_FLOAT_EQ(devil.end, 0.75f);
}

TEST(WaveData, LookupOutsideTheKeyframesGivesNothing) {
    test::BalanceScope balance;
    std::vector<GameConfig::WaveData> list = TwoKeyframes();
    // The keyframes now cover waves 1 to 2. Wave 0 falls before them and wave 3 after them, while
    // wave 2 sits exactly on the last one and still counts.
    list[0].number = 1;  // the run no longer starts at 0
    const WaveDataCollection collection(list);
    EXPECT_FALSE(collection.GetWave(0).has_value());
    EXPECT_FALSE(collection.GetWave(3).has_value());
    EXPECT_TRUE(collection.GetWave(2).has_value());
}

TEST(WaveData, ModifiersOverrideOrAddAndNeverTouchTheKeyframe) {
    test::BalanceScope balance;
    std::vector<GameConfig::WaveData> list = TwoKeyframes();
    list.push_back(Entry(0, 10, {Group(EnemyType::Wizard, 5, 1)}, BlendMode::Add));
    list.push_back(Entry(2, 99, {Group(EnemyType::BossTrex, 1, 1)}, BlendMode::Override));
    list.push_back(Entry(2, 10, {Group(EnemyType::Hybrid, 1, 1)}, BlendMode::Add));  // the first mod wins
    const WaveDataCollection collection(list);

    const auto added = collection.GetWave(0);
    ASSERT_TRUE(added.has_value());
    ASSERT_EQ(added->enemies.size(), 3u);
    EXPECT_EQ(added->enemies[0].type, EnemyType::Devil);
    // The added group comes after the keyframe's own two, and the keyframe's duration of 40 stands
    // against the modifier's 10.
    EXPECT_EQ(added->enemies[2].type, EnemyType::Wizard);
    EXPECT_EQ(added->duration, 40);
    // The modifier went into the returned wave only; the stored keyframe still has its two groups.
    EXPECT_EQ(collection.Keyframes()[0].enemies.size(), 2u);

    const auto overridden = collection.GetWave(2);
    ASSERT_TRUE(overridden.has_value());
    ASSERT_EQ(overridden->enemies.size(), 1u);
    EXPECT_EQ(overridden->enemies[0].type, EnemyType::BossTrex);
    // An override brings its own duration as well as its groups. The Hybrid entry for the same
    // wave is left out because it comes later in the list.
    EXPECT_EQ(overridden->duration, 99);
    // The run covers waves 0 to 2; the three modifiers don't lengthen it.
    EXPECT_EQ(collection.GetWavesCount(), 3);
}

TEST(WaveData, TotalsCountSplitPiecesAndRaptors) {
    test::BalanceScope balance;  // reward 10 + 2 per level above 1
    struct Case {
        EnemyType type;
        int count;
        int killable;
        uint64_t reward;
    };
    // Each group is placed at level 2, so one paying kill is worth 10 + 2 * 1 = 12. Three
    // Splitting enemies give 3 * 7 = 21 kills, but only four pieces of each pay: 4 * 3 * 12 = 144.
    const Case cases[] = {
        {EnemyType::Splitting, 3, 21, 4 * 3 * 12},             // four quarters pay, level 2
        {EnemyType::Splitting_MINIBOSS, 1, 7, 4 * 12},
        {EnemyType::Fossil, 3, 6, 3 * 12 + 3 * 12},           // fossil and raptor
        {EnemyType::Fossil_MINIBOSS, 2, 4, 2 * 12 + 2 * 12},
        {EnemyType::Splitting_L2, 3, 3, 3 * 12},              // a piece placed directly is one kill
        {EnemyType::Devil, 5, 5, 5 * 12},
        {EnemyType::Devil, -4, 0, 0},                          // a broken count adds nothing
    };
    for (const Case& c : cases) {
        const GameConfig::WaveData wave = Entry(0, 10, {Group(c.type, 2, c.count)});
        EXPECT_EQ(WaveDataOps::GetTotalCount(wave), c.killable) << static_cast<int>(c.type);
        EXPECT_EQ(WaveDataOps::GetTotalReward(wave), c.reward) << static_cast<int>(c.type);
    }
}

TEST(WaveData, LerpClampsItsFraction) {
    EXPECT_FLOAT_EQ(WaveDataOps::Lerp(10, 20, 0.25f), 12.5f);
    // A fraction below 0 counts as 0 and one above 1 as 1, so the result can't leave the range
    // between the two values.
    EXPECT_FLOAT_EQ(WaveDataOps::Lerp(10, 20, -3), 10);
    EXPECT_FLOAT_EQ(WaveDataOps::Lerp(10, 20, 7), 20);
}

TEST(WaveCreator, CyclesRepeatTheRunWithDoubledHealthAndRaisedLevels) {
    test::BalanceScope balance;
    std::vector<GameConfig::WaveData> list = TwoKeyframes();
    // The latest entry naming Devil (a modifier after the last keyframe) sets the cycle step.
    list.push_back(Entry(1, 10, {Group(EnemyType::Devil, 7, 1)}, BlendMode::Add));
    const WaveCreator creator(WaveDataCollection(list), list);
    ASSERT_EQ(creator.WaveCount(), 3);

    const auto first = creator.CreateWave(0);
    const auto again = creator.CreateWave(3);
    // With three waves in the run, 7 / 3 = 2 gives the cycle and 7 % 3 = 1 the configured wave.
    // Health doubles once per cycle, so the multiplier is 2 * 2 = 4.
    const auto later = creator.CreateWave(7);  // cycle 2, configured wave 1
    ASSERT_TRUE(first && again && later);
    // The wave keeps the index it was asked for, 3, not the configured index 0 that it repeats.
    EXPECT_EQ(again->WaveNumber(), 3);
    ASSERT_EQ(again->Schedules().size(), first->Schedules().size());
    EXPECT_FLOAT_EQ(first->Schedules()[0].healthMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(again->Schedules()[0].healthMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(later->Schedules()[0].healthMultiplier, 4.0f);
    EXPECT_EQ(again->Schedules()[0].level, 1 + 7);      // Devil: +7 a cycle
    // Tank's own level 2 serves as its step, as no later entry names it, so cycle 1 gives 2 + 2 =
    // 4.
    EXPECT_EQ(again->Schedules()[1].level, 2 + 2);      // Tank: only in keyframe 0, level 2
    EXPECT_EQ(later->Schedules()[0].level, 2 + 2 * 7);  // blended Devil level 2
    // Totals use configured levels: the same reward in every cycle.
    EXPECT_EQ(again->TotalReward(), first->TotalReward());
    EXPECT_EQ(again->KillableEnemyCount(), first->KillableEnemyCount());
    EXPECT_FLOAT_EQ(again->Duration(), 40.0f);
}

TEST(WaveCreator, RefusesBadIndicesAndEmptyRunsWithALoggedError) {
    test::BalanceScope balance;
    LogCapture log;
    const std::vector<GameConfig::WaveData> list = TwoKeyframes();
    const WaveCreator creator(WaveDataCollection(list), list);
    EXPECT_EQ(creator.CreateWave(-1), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Wrong waveIndex value: -1"));

    // A modifier alone gives no keyframe, so the run has length zero and index 5 can't be split
    // into a cycle and a wave.
    const std::vector<GameConfig::WaveData> onlyMods{Entry(0, 10, {Group(EnemyType::Devil, 1, 1)}, BlendMode::Add)};
    const WaveCreator empty(WaveDataCollection(onlyMods), onlyMods);
    EXPECT_EQ(empty.CreateWave(5), nullptr);  // no run to cycle: no division by zero
    EXPECT_TRUE(log.Has(LogLevel::Error, "Couldn't get wave for waveIndex: 5"));

    std::vector<GameConfig::WaveData> gap = TwoKeyframes();
    // The run still counts three waves because its last keyframe is number 2, but nothing covers
    // wave 0.
    gap[0].number = 1;
    const WaveCreator gapped(WaveDataCollection(gap), gap);
    EXPECT_EQ(gapped.CreateWave(3), nullptr);  // cycle 1, configured 0: before the first keyframe
    // The message names the configured index, 3 % 3 = 0, not the requested 3. Search the log for
    // the wave inside the run.
    EXPECT_TRUE(log.Has(LogLevel::Error, "Couldn't get wave for waveIndex: 0"));
}

TEST(WaveCreator, HugeCyclesSaturateInsteadOfOverflowing) {
    test::BalanceScope balance;
    const std::vector<GameConfig::WaveData> list{Entry(0, 10, {Group(EnemyType::Devil, 1000000, 1)})};
    const WaveCreator creator(WaveDataCollection(list), list);
    // A run of one wave makes the index equal to the cycle. The level would be about 2000000000 *
    // 1000000, far beyond an int, so it has to stop at the largest int.
    const auto wave = creator.CreateWave(2000000000);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->Schedules()[0].level, 2147483647);
    // Doubling that often exceeds the range of a float. The loose bound accepts either the largest
    // float, about 3.4e38, or infinity.
    EXPECT_GT(wave->Schedules()[0].healthMultiplier, 1e38f);
}

}  // namespace
}  // namespace ok
