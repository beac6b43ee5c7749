#pragma once
// The game's own saved documents: their ids, and one save and one load per document. A load gives
// the document's default (or none) when the document is missing or unreadable.
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>

#include "persistence/LocalStorage.h"
#include "persistence/records/DroneDataV1.h"
#include "persistence/records/FastForwardDataV1.h"
#include "persistence/records/GameDataV1.h"
#include "persistence/records/GameProgressDataV3.h"
#include "persistence/records/IdleBonusDataV2.h"
#include "persistence/records/LoginStreakV2.h"
#include "persistence/records/RewardsDataV2.h"
#include "persistence/records/SelectedWorldDataV1.h"
#include "persistence/records/TowerTypeDataV1.h"
#include "persistence/records/UiStateDataV1.h"
#include "persistence/records/WorldDataV1.h"

namespace ok {

// The user-interface manager's confirmed popups: anything with `worldIndex` and `wave`.
template <class R>
concept ConfirmedRewardPopupList = std::ranges::input_range<R> && requires(std::ranges::range_reference_t<R> popup) {
    { popup.worldIndex } -> std::convertible_to<int>;
    { popup.wave } -> std::convertible_to<int>;
};

class PersistentDataManager {
public:
    // Document ids; "{0}" stands for the world index.
    static constexpr std::string_view SoftCurrencyFileName = "world_{0}_soft";
    static constexpr std::string_view HardCurrencyFileName = "hard";
    static constexpr std::string_view AppVersionFileName = "app_version";
    static constexpr std::string_view ProtectPanelFileName = "world_{0}_force_field";
    static constexpr std::string_view FastForwardFileName = "fast_forward";
    static constexpr std::string_view GameProgressFileName = "world_{0}_game_progress";
    static constexpr std::string_view RewardsFileName = "world_{0}_rewards";
    static constexpr std::string_view UiStateFileName = "ui_state";
    static constexpr std::string_view WorldDataFileName = "worlds";
    static constexpr std::string_view TowersDataFileName = "towers";
    static constexpr std::string_view IdleBonusDataFileName = "idle_bonus";
    static constexpr std::string_view LoginStreakFileName = "login_streak";
    static constexpr std::string_view SelectedWorldFileName = "selected_world";
    static constexpr std::string_view DroneFileName = "drone";
    static constexpr std::string_view GameFileName = "game";
    static constexpr std::string_view StatsFileName = "statsdata";
    static constexpr std::string_view CardsFileName = "data2";
    static constexpr std::string_view AchievementsFilename = "achdata";
    static constexpr std::string_view ChallengesFilename = "challengesdata";
    static constexpr std::string_view EventsFileName = "data3";
    static constexpr std::string_view EventsFileNameShop = "data3shop";

    // The fast-forward counter of a fresh install, and the short one the developer override gives.
    static constexpr float DefaultFastForwardTimer = FastForwardDataV1::StartTimer;
    static constexpr float DebugFastForwardTimer = 60.0f;

    // Over the data folder (or the simulator's documents, see DocumentStore), made on first use.
    static PersistentDataManager& Get();
    // Forgets the instance (tests); the next Get() makes a fresh one.
    static void Reset();

    PersistentDataManager();
    explicit PersistentDataManager(std::shared_ptr<IPersistentData> persistentData);

    static std::string ResolveWorldFileName(std::string_view fileName, int worldIndex);

    void SaveSoft(int worldIndex, std::uint64_t soft);
    std::uint64_t LoadSoft(int worldIndex);
    void SaveHard(std::uint64_t hard);
    std::uint64_t LoadHard();
    void SaveLastRunAppVersion(int version);
    int LoadLastRunAppVersion();

    void SaveFastForward(float fastForwardTimer, bool fastForwardMode);
    float LoadFastForwardTimer();
    bool LoadFastForwardMode();
    // Developer tools only: a fresh counter starts at one minute instead of ten.
    void SetDebugFastForwardOverride(bool on) { debugFastForward_ = on; }

    void SaveProtectPanel(int worldIndex, int forceFieldMode);
    int LoadForceFieldMode(int worldIndex);

    void SaveGameData(const GameDataV1& data);
    std::optional<GameDataV1> LoadGameData();
    void SaveIdleBonusData(const IdleBonusDataV2& data);
    std::optional<IdleBonusDataV2> LoadIdleBonusData();
    void SaveLoginStreakData(const LoginStreakV2& data);
    std::optional<LoginStreakV2> LoadLoginStreakData();
    void SaveSelectedWorldData(const SelectedWorldDataV1& data);
    std::optional<SelectedWorldDataV1> LoadSelectedWorldData();
    void SaveGameProgress(int worldIndex, const GameProgressDataV3& data);
    std::optional<GameProgressDataV3> LoadGameProgress(int worldIndex);
    void SaveRewards(int worldIndex, const RewardsDataV2& data);
    std::optional<RewardsDataV2> LoadRewards(int worldIndex);
    void SaveWorld(const WorldDataV1& data);
    std::optional<WorldDataV1> LoadWorld();
    void SaveTowerType(const TowerTypeDataV1& data);
    std::optional<TowerTypeDataV1> LoadTowerType();
    void SaveDrone(const DroneDataV1& data);
    std::optional<DroneDataV1> LoadDrone();

    void SaveUiState(const UiStateDataV1& data);
    template <ConfirmedRewardPopupList Popups>
    void SaveUiState(const Popups& popups) {
        UiStateDataV1 data;
        for (const auto& popup : popups) data.confirmed_reward_popups.push_back({popup.worldIndex, popup.wave});
        SaveUiState(data);
    }
    std::optional<UiStateDataV1> LoadUiState();

    // The developer's fresh start. Keeps the settings, the app version, the special event, the
    // other shop timers, a replacement balance file and the picture cache.
    void ResetAllData();

    LocalStorage& Storage() { return storage_; }

private:
    LocalStorage storage_;
    bool debugFastForward_ = false;
};

}  // namespace ok
