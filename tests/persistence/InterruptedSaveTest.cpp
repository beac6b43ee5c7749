// A save cut off at any moment (the phone dies, the app is killed) leaves the previous document
// whole: a child process saves a battle over and over and is killed at random moments.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "PersistenceTest.h"
#include "platform/DataFolder.h"

namespace ok::test {
namespace {

constexpr int kRounds = 200;
// Rounds × saves stay within the waves a saved battle may hold.
constexpr int kSavesPerRound = 4000;
const std::string kId = "world_0_game_progress";

// Every field follows from the wave, so a document mixed from two saves cannot pass.
GameProgressDataV3 BattleAt(int wave) {
    GameProgressDataV3 battle;
    battle.wave = wave;
    battle.highestWave = wave + 1;
    battle.gameDuration = static_cast<float>(wave % 100000) * 0.5f;
    for (int i = 0; i < 20 + wave % 20; ++i) {
        battle.towers.push_back({static_cast<TowerType>(i % kTowerTypeCount), i + 1, i, wave % 1000 + i,
                                 static_cast<TowerTargetMode>(i % 5), static_cast<std::uint64_t>(wave) * 1000 + i,
                                 static_cast<float>(i) * 0.25f});
    }
    return battle;
}

[[noreturn]] void SaveUntilKilled(LocalStorage& storage, int round, int startedPipe, pid_t parent) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 1; i < kSavesPerRound; ++i) {
        storage.Save(kId, BattleAt(round * kSavesPerRound + i));
        if (i == 1) {
            char started = 1;
            if (::write(startedPipe, &started, 1) != 1) ::_exit(2);
        }
        // Never outlive the test, whatever happens to it.
        if (::getppid() != parent || std::chrono::steady_clock::now() > deadline) ::_exit(0);
    }
    ::_exit(0);
}

class InterruptedSaveTest : public PersistenceTest {};

TEST_F(InterruptedSaveTest, KilledMidSaveAlwaysLeavesAWholeDocument) {
    LocalStorage storage;
    ASSERT_TRUE(storage.Save(kId, BattleAt(0)));

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 3000);
    const pid_t parent = ::getpid();

    for (int round = 1; round <= kRounds; ++round) {
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(started[0]);
            SaveUntilKilled(storage, round, started[1], parent);
        }
        ::close(started[1]);
        char byte = 0;
        ASSERT_EQ(::read(started[0], &byte, 1), 1) << "the saving child died on its own";
        ::close(started[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;

        std::optional<GameProgressDataV3> loaded = storage.Load<GameProgressDataV3>(kId);
        ASSERT_TRUE(loaded.has_value()) << "round " << round;
        ASSERT_EQ(*loaded, BattleAt(loaded->wave)) << "round " << round;
        // The document is one this round's child finished, not a leftover of an earlier round.
        ASSERT_EQ(loaded->wave / kSavesPerRound, round);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Each kill that landed inside a save left its unfinished temporary file behind.
    int cutShort = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename() != kId) ++cutShort;
    EXPECT_GT(cutShort, 0) << "no kill landed inside a save, so nothing was tested";
    // The next start sweeps them, and only them.
    EXPECT_EQ(DataFolder::SweepInterruptedSaves(), cutShort);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{kId});
    EXPECT_EQ(storage.Load<GameProgressDataV3>(kId), BattleAt(storage.Load<GameProgressDataV3>(kId)->wave));
}

}  // namespace
}  // namespace ok::test
