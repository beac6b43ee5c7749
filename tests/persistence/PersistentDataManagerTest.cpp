// The facade over the game's documents: ids, defaults, the developer reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "PersistenceTest.h"
#include "persistence/GameData.h"

namespace ok::test {
namespace {

namespace fs = std::filesystem;

// Remembers every call so the order of the reset can be checked.
class RecordingPersistentData : public IPersistentData {
public:
    // Saving twice under one id keeps only the later text, and the result is true whatever the
    // input, so a manager built on this double never meets a failed write.
    bool Save(std::string_view dataId, std::string_view data) override {
        documents[std::string(dataId)] = std::string(data);
        return true;
    }
    std::optional<std::string> Load(std::string_view dataId) override {
        auto it = documents.find(std::string(dataId));
        if (it == documents.end()) return std::nullopt;
        return it->second;
    }
    // The id is noted before the erase and whether or not a document exists, so a reset over an
    // empty store still yields its full list of removals.
    void Remove(std::string_view dataId) override {
        removed.emplace_back(dataId);
        documents.erase(std::string(dataId));
    }
    bool Exists(std::string_view dataId) override { return documents.contains(std::string(dataId)); }

    std::map<std::string, std::string> documents;
    // Keeps call order and repeats, which the map above can't show because it sorts by id and
    // holds each id once.
    std::vector<std::string> removed;
};

class PersistentDataManagerTest : public PersistenceTest {
protected:
    // Bound once the base class has set up the temporary folder and reset the singletons, since
    // base classes are built before this member. Tests that call Reset() fetch the manager again
    // through Get() afterwards rather than going on with this reference.
    PersistentDataManager& manager = PersistentDataManager::Get();

    // Lists one level only, and a subfolder would count as a name too. Directory iteration has no
    // guaranteed order, so sort the result before comparing it with a list.
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path())) names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(PersistentDataManagerTest, WorldIdsTakeTheWorldIndex) {
    EXPECT_EQ(PersistentDataManager::ResolveWorldFileName("world_{0}_soft", 2), "world_2_soft");
    EXPECT_EQ(PersistentDataManager::ResolveWorldFileName(PersistentDataManager::GameProgressFileName, 0),
              "world_0_game_progress");
    EXPECT_EQ(PersistentDataManager::ResolveWorldFileName("world_{0}_rewards", 14), "world_14_rewards");
    // An id without a placeholder comes back unchanged whatever the index is.
    EXPECT_EQ(PersistentDataManager::ResolveWorldFileName("hard", 1), "hard");
    // Every placeholder is replaced, not just the first: index 3 turns "{0}_{0}" into "3_3".
    EXPECT_EQ(PersistentDataManager::ResolveWorldFileName("{0}_{0}", 3), "3_3");
}

// Records come back as empty optionals while plain numbers come back as their defaults, so a
// caller can tell a missing record from a stored one but not a missing number from a stored
// default.
TEST_F(PersistentDataManagerTest, FreshInstallGivesEveryDefaultQuietly) {
    for (int world = 0; world < kWorldCount; ++world) {
        EXPECT_EQ(manager.LoadSoft(world), 0u);
        EXPECT_EQ(manager.LoadForceFieldMode(world), 0);
        EXPECT_FALSE(manager.LoadGameProgress(world));
        EXPECT_FALSE(manager.LoadRewards(world));
    }
    EXPECT_EQ(manager.LoadHard(), 0u);
    EXPECT_EQ(manager.LoadLastRunAppVersion(), 0);
    EXPECT_EQ(manager.LoadFastForwardTimer(), 600.0f);
    EXPECT_FALSE(manager.LoadFastForwardMode());
    EXPECT_FALSE(manager.LoadGameData());
    EXPECT_FALSE(manager.LoadIdleBonusData());
    EXPECT_FALSE(manager.LoadLoginStreakData());
    EXPECT_FALSE(manager.LoadSelectedWorldData());
    EXPECT_FALSE(manager.LoadWorld());
    EXPECT_FALSE(manager.LoadTowerType());
    EXPECT_FALSE(manager.LoadDrone());
    EXPECT_FALSE(manager.LoadUiState());
    // Loading a missing document must neither log nor create a file; a load that wrote its default
    // back would fail the folder check.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(FilesInFolder().empty());
}

TEST_F(PersistentDataManagerTest, DeveloperOverrideShortensOnlyAFreshFastForwardCounter) {
    // The override swaps the 600 second default for 60, and only while no counter is stored.
    manager.SetDebugFastForwardOverride(true);
    EXPECT_EQ(manager.LoadFastForwardTimer(), 60.0f);
    // A negative value proves that the stored counter is returned as it is: it is neither clamped
    // to zero nor taken for a missing one.
    manager.SaveFastForward(-3.5f, true);
    EXPECT_EQ(manager.LoadFastForwardTimer(), -3.5f);
    EXPECT_TRUE(manager.LoadFastForwardMode());
}

TEST_F(PersistentDataManagerTest, EachOperationKeepsItsOwnDocument) {
    // Worlds 2 and 0 get different amounts and world 1 gets none, so a mixed-up index shows as a
    // wrong number in the loads below.
    manager.SaveSoft(2, 5000);
    manager.SaveSoft(0, 7);
    manager.SaveHard(35);
    manager.SaveLastRunAppVersion(89);
    manager.SaveFastForward(120.5f, true);
    // Stored under the world's force_field id and read back through LoadForceFieldMode, so the two
    // differently named calls must agree on one document.
    manager.SaveProtectPanel(1, 4);
    // The leading number in these records is the version, matching the suffix of the type: 1 for
    // GameDataV1, 2 for IdleBonusDataV2, 3 for the game progress.
    manager.SaveGameData({1, 3, 12.5f});
    manager.SaveIdleBonusData({2, {{1, 1700000000}}});
    manager.SaveLoginStreakData({2, 1700000000, 5, true, false, false, false, false});
    manager.SaveSelectedWorldData({1, 2});
    manager.SaveGameProgress(1, {3, 9, 12, 300.0f, 0.0f, false, {{TowerType::Mixer, 3, 4, 10, TowerTargetMode::Last, 250, 0.0f}}});
    manager.SaveRewards(2, {2, {{10}}});
    manager.SaveWorld({1, {{"World1", true, "ByDefault", 9, 0}}});
    manager.SaveTowerType({1, {{TowerType::CookieJar, true}}});
    manager.SaveDrone({1, 1700000500, 2});
    manager.SaveUiState(UiStateDataV1{1, {{2, 5}}});

    std::vector<std::string> files = FilesInFolder();
    // Sixteen saves must leave exactly sixteen files. The list is in byte order, which puts
    // "world_2_soft" before "worlds" because the underscore sorts below the letter s.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"app_version", "drone", "fast_forward", "game", "hard", "idle_bonus",
                                               "login_streak", "selected_world", "towers", "ui_state", "world_0_soft",
                                               "world_1_force_field", "world_1_game_progress", "world_2_rewards",
                                               "world_2_soft", "worlds"}));

    // The loads below go through a new manager, so a value that the first one had only kept in
    // memory would be missing here.
    PersistentDataManager::Reset();
    auto& reloaded = PersistentDataManager::Get();
    EXPECT_EQ(reloaded.LoadSoft(2), 5000u);
    EXPECT_EQ(reloaded.LoadSoft(0), 7u);
    EXPECT_EQ(reloaded.LoadSoft(1), 0u);
    EXPECT_EQ(reloaded.LoadHard(), 35u);
    EXPECT_EQ(reloaded.LoadLastRunAppVersion(), 89);
    EXPECT_EQ(reloaded.LoadFastForwardTimer(), 120.5f);
    EXPECT_TRUE(reloaded.LoadFastForwardMode());
    EXPECT_EQ(reloaded.LoadForceFieldMode(1), 4);
    EXPECT_EQ(reloaded.LoadForceFieldMode(0), 0);
    // Comparing the optional with a record fails both for a missing document and for a wrong
    // field, so no separate presence check is needed.
    EXPECT_EQ(reloaded.LoadGameData(), (GameDataV1{1, 3, 12.5f}));
    EXPECT_EQ(reloaded.LoadIdleBonusData(), (IdleBonusDataV2{2, {{1, 1700000000}}}));
    EXPECT_EQ(reloaded.LoadLoginStreakData()->day, 5);
    EXPECT_EQ(reloaded.LoadSelectedWorldData()->world_index, 2);
    ASSERT_TRUE(reloaded.LoadGameProgress(1));
    EXPECT_EQ(reloaded.LoadGameProgress(1)->towers.at(0).target_mode, TowerTargetMode::Last);
    // Progress was saved for world 1 only; world 2 has soft currency and rewards, and neither may
    // pass for progress.
    EXPECT_FALSE(reloaded.LoadGameProgress(2));
    EXPECT_EQ(reloaded.LoadRewards(2), (RewardsDataV2{2, {{10}}}));
    EXPECT_EQ(reloaded.LoadWorld()->worlds.at(0).unlock_method, "ByDefault");
    EXPECT_EQ(reloaded.LoadTowerType()->towerunlocks.size(), 1u);
    EXPECT_EQ(reloaded.LoadDrone()->crashed_drones_count, 2);
    EXPECT_EQ(reloaded.LoadUiState(), (UiStateDataV1{1, {{2, 5}}}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PersistentDataManagerTest, ConfirmedRewardPopupSurvivesARestart) {
    struct ConfirmedRewardPopup {  // the shape the user-interface manager keeps in memory
        int worldIndex;
        int wave;
    };
    // World 1 comes before world 0 on purpose of the check: the list must return in the order it
    // was given, not sorted by world.
    const std::vector<ConfirmedRewardPopup> confirmed = {{1, 0}, {0, 10}};
    // Passes the caller's own struct instead of UiStateDataV1; the manager copies the matching
    // fields into the record, which is what the load below returns.
    manager.SaveUiState(confirmed);

    PersistentDataManager::Reset();
    auto loaded = PersistentDataManager::Get().LoadUiState();
    // Stops the test here if nothing was stored, because the next check dereferences the optional.
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->confirmed_reward_popups,
              (std::vector<UiStateDataV1::ConfirmedRewardPopup>{{1, 0}, {0, 10}}));
}

TEST_F(PersistentDataManagerTest, ResetAllDataRemovesTheGameInOrderAndKeepsTheRest) {
    // The store starts empty, so the expected removals appear only if the reset removes each id
    // without first asking whether it exists.
    auto disk = std::make_shared<RecordingPersistentData>();
    PersistentDataManager recording(disk);
    recording.ResetAllData();

    // Five worlds with four documents each give 20 ids, grouped by world, and the 16 shared
    // documents follow, 36 in all. A document added to the reset has to be added here at the same
    // position.
    std::vector<std::string> expected;
    for (int world = 0; world < 5; ++world) {
        for (const char* pattern : {"world_{0}_game_progress", "world_{0}_soft", "world_{0}_rewards", "world_{0}_force_field"})
            expected.push_back(PersistentDataManager::ResolveWorldFileName(pattern, world));
    }
    for (const char* id : {"fast_forward", "hard", "ui_state", "worlds", "towers", "idle_bonus", "login_streak",
                           "selected_world", "drone", "game", "statsdata", "data2", "achdata", "challengesdata", "data3",
                           "data3shop"})
        expected.emplace_back(id);
    // Vector equality checks order and count as well as content, so a repeated or swapped removal
    // fails too.
    EXPECT_EQ(disk->removed, expected);
    EXPECT_TRUE(log.Has(LogLevel::Info, "should have reset all the data"));
}

TEST_F(PersistentDataManagerTest, ResetAllDataKeepsSettingsAppVersionAndCacheButClearsPreferences) {
    // Several kept ids start with "data3shop", which is itself removed, so a reset that matched by
    // prefix would be caught. The last id lies in a subfolder and covers nested files.
    const std::vector<std::string> kept = {"app_version", "settingsdata", "special_events", "data3shopad",
                                           "data3shophard", "data3shopmediumchest", "custom_game_config.json",
                                           "cache/images/abc=="};
    for (const std::string& id : kept) folder.Write(id, "{}");
    // Replaces the "{}" written just above with a real record, so the version can be loaded again
    // after the reset.
    manager.SaveLastRunAppVersion(89);
    for (int world = 0; world < 3; ++world) {
        manager.SaveSoft(world, 500);
        manager.SaveGameProgress(world, {});
        manager.SaveRewards(world, {});
        manager.SaveProtectPanel(world, 2);
    }
    manager.SaveHard(20);
    manager.SaveFastForward(10.0f, true);
    manager.SaveGameData({});
    manager.SaveWorld({});
    manager.SaveDrone({});
    for (const char* id : {"statsdata", "data2", "achdata", "challengesdata", "data3", "data3shop"}) folder.Write(id, "{}");
    Preferences::Get().SetInt("Rate Game", 1);
    Preferences::Get().SetInt("RefundedHardCurrency", 36);
    // Puts both keys on disk before the reset; without this the check after the simulated restart
    // would pass even if the reset had cleared only memory.
    ASSERT_TRUE(Preferences::Get().Save());

    manager.ResetAllData();

    std::vector<std::string> left;
    // Walks subfolders as well and keeps paths relative to the data folder, so the cached image
    // compares equal to its id in the kept list.
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
        if (entry.is_regular_file()) left.push_back(fs::relative(entry.path(), folder.Path()).string());
    // The preferences file may stay as long as its keys are gone, which is checked separately at
    // the end. Erasing a name that isn't in the list does nothing.
    std::erase(left, "preferences.json");
    std::sort(left.begin(), left.end());
    std::vector<std::string> sortedKept = kept;
    std::sort(sortedKept.begin(), sortedKept.end());
    EXPECT_EQ(left, sortedKept);
    EXPECT_EQ(manager.LoadLastRunAppVersion(), 89);
    // Hard currency was 20 and the timer 10 before the reset, so these defaults show that the
    // manager doesn't serve old values from memory either.
    EXPECT_EQ(manager.LoadHard(), 0u);
    EXPECT_EQ(manager.LoadFastForwardTimer(), 600.0f);

    Preferences::Reset();  // as after a restart
    EXPECT_FALSE(Preferences::Get().HasKey("Rate Game"));
    EXPECT_FALSE(Preferences::Get().HasKey("RefundedHardCurrency"));
}

TEST_F(PersistentDataManagerTest, GameDataCountsAppEntriesAcrossRestarts) {
    {
        // The inner scope ends this object before the manager is reset, so the second GameData can
        // learn the count only from what was saved.
        GameData game;
        EXPECT_EQ(game.EnterAppCount(), 0);
        EXPECT_EQ(game.LastMusicPlayTime(), 0.0f);
        EXPECT_FALSE(manager.LoadGameData());  // nothing is written until something changes
        game.IncreaseAppEnterCount();
        game.IncreaseAppEnterCount();
        game.SaveMusicPlayTime(83.25f);
    }
    PersistentDataManager::Reset();
    GameData again;
    EXPECT_EQ(again.EnterAppCount(), 2);
    EXPECT_EQ(again.LastMusicPlayTime(), 83.25f);
    again.IncreaseAppEnterCount();
    // Two entries before the restart and one after make 3, and the music time saved earlier must
    // survive the later write of the counter.
    EXPECT_EQ(PersistentDataManager::Get().LoadGameData(), (GameDataV1{1, 3, 83.25f}));
}

}  // namespace
}  // namespace ok::test
