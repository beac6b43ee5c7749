// Spawn schedules, a running wave and the battle's spawning strategy.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/EnemyBalanceFixture.h"
#include "enemies/IEnemiesBattle.h"
#include "enemies/IEnemiesController.h"
#include "waves/UniformSchedule.h"
#include "waves/Wave.h"
#include "waves/WaveCreator.h"
#include "waves/Waves.h"

namespace ok {
namespace {

using test::Entry;
using test::Group;

// Checks enemy release at three levels: a single schedule, a wave that runs several schedules on
// its own time scale, and the strategy that moves between waves. Time advances only through the
// Update calls made here, so each release can be tied to a step. A schedule reports how many
// enemies are due, the wave turns them into SpawnEnemy calls, and a recording controller keeps
// each call with its time. Schedule times are fractions of the wave's duration, so 0.5 in a
// 40-second wave means 20 seconds.
struct Spawned {
    EnemyType type;
    int level;
    float healthMultiplier;
    float at;
};

class RecordingController final : public IEnemiesController {
public:
    Enemy* SpawnEnemy(EnemyType type, int level, float healtMultiplier, bool useSpawnScale,
                      bool spawnImmediately) override {
        EXPECT_TRUE(useSpawnScale);
        EXPECT_TRUE(spawnImmediately);
        spawned.push_back({type, level, healtMultiplier, now});
        // No enemy object is made, so the wave has to manage with a null result.
        return nullptr;
    }
    std::vector<Spawned> spawned;
    // The controller has no clock of its own; a test that checks times must set this before each
    // Update. The WavesTest cases leave it at 0 and look only at counts.
    float now = 0;
};

// Records only the sounds; the other members are the least the interface demands.
class SoundBattle final : public IEnemiesBattle {
public:
    int GetRecipeProtection() const override { return 0; }
    void SetRecipeProtection(int) override {}
    void IncreaseTotalEnemyCount() override {}
    bool UIShouldPauseGame() const override { return false; }
    void PlaySound(std::string_view slot, bool) override { sounds.emplace_back(slot); }
    void OnRecipeProtectionAbsorbed() override {}
    std::vector<std::string> sounds;
};

// Steps a schedule in fixed steps and returns the step end times at which enemies came out.
std::vector<float> ReleaseTimes(ISpawnSchedule& schedule, float step, int steps) {
    std::vector<float> times;
    for (int i = 1; i <= steps; ++i) {
        const int n = schedule.Update(step);
        // One entry per enemy, so three enemies released in the same step give the same time three
        // times.
        for (int k = 0; k < n; ++k) times.push_back(static_cast<float>(i) * step);
    }
    return times;
}

TEST(UniformSchedule, ReleasesEvenlyBetweenStartAndEnd) {
    struct Case {
        float from, to;
        int count;
        std::vector<float> expected;
    };
    // With several enemies the first comes at the start and the last at the end: five from 0.1 to
    // 0.5 are (0.5 - 0.1) / 4 = 0.1 apart.
    const Case cases[] = {
        {0.1f, 0.5f, 5, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
        {0.3f, 0.9f, 1, {0.3f}},                          // one enemy comes at the start
        {0.4f, 0.4f, 3, {0.4f, 0.4f, 0.4f}},              // start = end: all in one step
        {0.0f, 0.2f, 2, {0.05f, 0.2f}},                   // start 0: out in the first step
        {0.6f, 0.2f, 2, {0.6f, 0.6f}},                    // end before start: all at the start
        {0.2f, 0.4f, 0, {}},
    };
    for (const Case& c : cases) {
        UniformSchedule schedule(c.from, c.to, c.count);
        // Forty steps of 0.05 reach 2.0, well past the latest end in the table, so each schedule
        // must have finished.
        const std::vector<float> times = ReleaseTimes(schedule, 0.05f, 40);
        ASSERT_EQ(times.size(), c.expected.size()) << c.from << "-" << c.to << " x" << c.count;
        for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.expected[i], 0.051f) << i;  // within one step
        EXPECT_TRUE(schedule.Finished());
        EXPECT_EQ(schedule.TotalEnemyCount(), c.count);
        EXPECT_EQ(schedule.EnemySpawned(), c.count);
    }
    UniformSchedule empty(0.5f, 0.6f, 0);
    EXPECT_TRUE(empty.Finished());  // finished before the first step
}

TEST(UniformSchedule, ALongStepReleasesEveryoneItPassed) {
    UniformSchedule schedule(0.1f, 0.5f, 5);
    // The releases lie at 0.1, 0.2, 0.3, 0.4 and 0.5. A step to 0.35 passes three of them, the
    // next long step gives the remaining two, and a finished schedule gives none.
    EXPECT_EQ(schedule.Update(0.35f), 3);
    EXPECT_EQ(schedule.Update(10.0f), 2);
    EXPECT_EQ(schedule.Update(10.0f), 0);
}

TEST(Wave, RunsItsGroupsOnTheWaveTimeScale) {
    test::BalanceScope balance;
    Wave wave(4, 40.0f, 6, 123);
    // Over 40 seconds the fractions 0.1 to 0.5 become 4, 8, 12, 16 and 20 seconds.
    wave.AddEnemy(EnemyType::Devil, 3, 2.0f, std::make_unique<UniformSchedule>(0.1f, 0.5f, 5));
    // The boss is due at 0.5 * 40 = 20 seconds, the same moment as the last Devil. It is expected
    // last in the record, after the group that was added before it.
    wave.AddEnemy(EnemyType::BossTrex, 1, 2.0f, std::make_unique<UniformSchedule>(0.5f, 0.5f, 1));
    EXPECT_EQ(wave.GetTotalEnemyCount(), 6);
    RecordingController ctrl;
    SoundBattle battle;
    const SpawnFeedback feedback{nullptr, &battle};
    // 1800 steps of 1/60 second make 30 seconds. That is short of the wave's 40, so IsSpawning
    // turning false below comes from the finished groups and not from the end of the wave.
    for (int i = 1; i <= 60 * 30; ++i) {
        ctrl.now = static_cast<float>(i) / 60.0f;
        wave.Update(1.0f / 60.0f, ctrl, feedback);
    }
    ASSERT_EQ(ctrl.spawned.size(), 6u);
    const float devilTimes[] = {4, 8, 12, 16, 20};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ctrl.spawned[i].type, EnemyType::Devil);
        EXPECT_EQ(ctrl.spawned[i].level, 3);
        EXPECT_FLOAT_EQ(ctrl.spawned[i].healthMultiplier, 2.0f);
        // An enemy appears at the end of the step that passes its time, so it can be up to one
        // frame late; the extra 0.001 absorbs rounding.
        EXPECT_NEAR(ctrl.spawned[i].at, devilTimes[i], 1.0f / 60.0f + 1e-3f);
    }
    EXPECT_EQ(ctrl.spawned[5].type, EnemyType::BossTrex);
    EXPECT_TRUE(wave.BossIncoming);
    EXPECT_FALSE(wave.IsSpawning());
    EXPECT_EQ(battle.sounds.size(), 6u);
    EXPECT_EQ(battle.sounds.front(), "EnemySpawn");
    EXPECT_NEAR(wave.Time(), 30.0f, 0.01f);
}

TEST(Wave, AWaveWithoutDurationReleasesAtOnceInsteadOfDividingByZero) {
    Wave wave(0, 0.0f, 3, 0);
    wave.AddEnemy(EnemyType::Devil, 1, 1.0f, std::make_unique<UniformSchedule>(0.2f, 0.8f, 3));
    RecordingController ctrl;
    // A single short step must bring out all three, although their fractions differ, because a
    // zero duration leaves nothing to scale them by.
    wave.Update(0.016f, ctrl);
    EXPECT_EQ(ctrl.spawned.size(), 3u);
}

class WavesTest : public ::testing::Test {
protected:
    test::BalanceScope balance;
    // Members are built in declaration order, so the list has to stay above waves, which is
    // constructed from it.
    std::vector<GameConfig::WaveData> list{
        Entry(0, 10, {Group(EnemyType::Devil, 1, 2, 0.0f, 0.5f)}),
        Entry(1, 10, {Group(EnemyType::Boss0Naked, 1, 2, 0.0f, 0.5f), Group(EnemyType::Splitting, 1, 1)}),
    };
    Waves waves{WaveCreator(WaveDataCollection(list), list)};
    RecordingController ctrl;

    void Run(float seconds) {
        // t gathers rounding error, so the number of steps may be off by one. Keep due times well
        // away from the end of a run.
        for (float t = 0; t < seconds; t += 0.1f) waves.Update(0.1f, ctrl);
    }
};

TEST_F(WavesTest, NothingRunsBeforeTheFirstWaveOrAfterAFailedOne) {
    EXPECT_EQ(waves.GetWaveNumber(), -1);
    Run(5);
    EXPECT_TRUE(ctrl.spawned.empty());
    EXPECT_FALSE(waves.IsSpawning());
    EXPECT_EQ(waves.GetTotalKillableEnemyCount(), 0);
    EXPECT_FLOAT_EQ(waves.GetWaveDuration(), 0.0f);

    LogCapture log;
    // The number moves to -3 although no wave runs, so GetWaveNumber alone doesn't tell whether
    // there is one.
    waves.SetWave(-3);
    EXPECT_EQ(waves.GetWaveNumber(), -3);
    EXPECT_FALSE(waves.IsSpawning());
    EXPECT_FALSE(waves.IsBossIncoming());
    waves.ClearBossIncoming();  // harmless without a wave
}

TEST_F(WavesTest, NextWaveCountsKillsAndRetryRestartsEveryGroup) {
    waves.SetWave(0);
    EXPECT_EQ(waves.GetWaveCount(), 2);
    EXPECT_TRUE(waves.IsSpawning());
    Run(3);
    EXPECT_EQ(ctrl.spawned.size(), 1u);  // the second Devil is due at 5 s
    waves.RetryWave();
    EXPECT_EQ(waves.GetWaveNumber(), 0);
    Run(6);
    // One Devil came before the retry and two after it. The retried wave counts from zero again,
    // so six seconds cover the releases at 0 and 5 seconds.
    EXPECT_EQ(ctrl.spawned.size(), 3u);  // the retried wave released both again
    EXPECT_FALSE(waves.IsSpawning());

    waves.NextWave();
    EXPECT_EQ(waves.GetWaveNumber(), 1);
    // The two bosses count one kill each, and the single Splitting counts seven with its pieces.
    EXPECT_EQ(waves.GetTotalKillableEnemyCount(), 2 + 7);
    EXPECT_FLOAT_EQ(waves.GetWaveDuration(), 10.0f);

    waves.Reset();
    EXPECT_EQ(waves.GetWaveNumber(), -1);
    EXPECT_FALSE(waves.IsSpawning());
}

TEST_F(WavesTest, EveryBossRaisesTheBannerFlagAgain) {
    // Two bosses spread over 0.0 to 0.5 of ten seconds come at 0 and 5 seconds. The runs below
    // reach about 2.1 and then 6.1 seconds, one on each side of the second boss.
    waves.SetWave(1);
    waves.Update(0.1f, ctrl);  // first boss at the start
    EXPECT_TRUE(waves.IsBossIncoming());
    waves.ClearBossIncoming();
    EXPECT_FALSE(waves.IsBossIncoming());
    Run(2);
    EXPECT_FALSE(waves.IsBossIncoming());
    Run(4);  // the second boss comes at 5 s
    EXPECT_TRUE(waves.IsBossIncoming());
}

}  // namespace
}  // namespace ok
