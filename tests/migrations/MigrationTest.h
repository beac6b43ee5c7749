#pragma once
// A fresh data folder with the shipped balance loaded, a device's documents copied into it from
// fixtures/, and the reads the migration tests make of what the chain left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/GameConfigManager.h"
#include "config/records/Root.h"
#include "persistence/LocalStorage.h"
#include "persistence/PersistentDataManager.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "support/TempDataFolder.h"

namespace ok::test {

class MigrationTest : public ::testing::Test {
protected:
    MigrationTest() {
        Fresh();
        // Before any device is copied: loading the shipped balance forgets a replacement file.
        GameConfigManager::LoadDefault();
        PublishFixedRewardsAndUnlocks();
    }
    ~MigrationTest() override {
        Fresh();
        GameConfigManager::Reset();
    }

    // As after a restart: nothing kept in memory.
    static void Fresh() {
        PersistentDataManager::Reset();
        Preferences::Reset();
    }

    // The shipped balance with the reward lists and unlock worlds the fixtures were written
    // against, so that rebalancing the game does not move what an old document converts to.
    static void PublishFixedRewardsAndUnlocks() {
        auto root = *GameConfigManager::GameConfig();
        using enum ItemType;
        const auto reward = [](int wave, ItemType type, int subType) {
            GameConfig::Reward r;
            r.wave_unlock = wave;
            r.type = type;
            r.sub_type = subType;
            return r;
        };
        root.balance.worlds.at(0).rewards = {reward(2, HardCurrency, 0), reward(6, Chest, 0),  reward(10, HardCurrency, 0),
                                             reward(11, WorldRibbon, 0), reward(13, Chest, 0), reward(20, Chest, 1),
                                             reward(25, HardCurrency, 0)};
        root.balance.worlds.at(1).rewards = {reward(2, HardCurrency, 0), reward(6, Chest, 0), reward(14, Chest, 1)};
        constexpr int kUnlockWorld[kTowerTypeCount] = {1, 1, 1, 1, 1, 2, 1, 2, 2, 3, 3, 3, 3};
        for (int kind = 0; kind < kTowerTypeCount; ++kind) root.balance.towers.at(static_cast<std::size_t>(kind)).world_unlock = kUnlockWorld[kind];
        GameConfigManager::Publish(std::make_shared<const GameConfig::Root>(std::move(root)));
    }

    // Copies fixtures/<device>/ into the data folder as it is on a device.
    void CopyDevice(const std::string& device) const {
        const auto from = std::filesystem::path(__FILE__).parent_path() / "fixtures" / device;
        std::filesystem::copy(from, folder.Path(), std::filesystem::copy_options::recursive);
    }

    template <SavedRecord T>
    std::optional<T> Load(const std::string& id) {
        return PersistentDataManager::Get().Storage().Load<T>(id);
    }

    // The steps the chain ran, in the order it logged them.
    std::vector<int> StepsRun() const {
        std::vector<int> steps;
        constexpr std::string_view prefix = "Updating app data to app version ";
        for (const LogLine& line : log.Lines()) {
            if (line.text.starts_with(prefix)) steps.push_back(std::stoi(line.text.substr(prefix.size())));
        }
        return steps;
    }

    TempDataFolder folder;
    LogCapture log;
};

}  // namespace ok::test
