/*
 * Ties each kind of saved record to a document id and passes it through one LocalStorage, which
 * turns records into JSON and back. Records kept per world get their id from ResolveWorldFileName,
 * so a save and a load meet only when given the same world index. Loads go to the store each time,
 * and what a missing record means is settled either here, with a plain value, or by the caller,
 * who gets an empty optional. Get shares one manager across the process until Reset drops it.
 */
#include "persistence/PersistentDataManager.h"

#include "persistence/DocumentStore.h"
#include "persistence/records/AppVersionV1.h"
#include "persistence/records/HardCurrencyV1.h"
#include "persistence/records/ProtectPanelDataV1.h"
#include "persistence/records/SoftCurrencyV1.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace ok {

namespace {

// Null before the first Get and again after Reset.
std::unique_ptr<PersistentDataManager>& Instance() {
    static std::unique_ptr<PersistentDataManager> instance;
    return instance;
}

// Five, although three worlds exist: room was kept for worlds to come.
constexpr int kResetWorldCount = 5;

}  // namespace

PersistentDataManager& PersistentDataManager::Get() {
    if (!Instance()) Instance() = std::make_unique<PersistentDataManager>();
    return *Instance();
}

// References handed out by Get dangle after this, so an object that holds one, as GameData does,
// must not use it any more. The next Get builds a new manager.
void PersistentDataManager::Reset() { Instance().reset(); }

// The store is picked once, here: a later DocumentStore::SetMode does not move an existing
// manager, which keeps the store it opened until Reset and a new Get.
PersistentDataManager::PersistentDataManager() : storage_(DocumentStore::Open()) {}

PersistentDataManager::PersistentDataManager(std::shared_ptr<IPersistentData> persistentData)
    : storage_(std::move(persistentData)) {}

// Puts the world index in place of each "{0}". With "a_{0}.b" and index 2, the find gives 2, "a_"
// and "2" are appended, pos moves to 5 and the remaining ".b" completes "a_2.b". A name without
// the placeholder comes back unchanged, so every world would then share that document.
std::string PersistentDataManager::ResolveWorldFileName(std::string_view fileName, int worldIndex) {
    constexpr std::string_view placeholder = "{0}";
    const std::string index = std::to_string(worldIndex);
    std::string out;
    out.reserve(fileName.size() + index.size());
    for (std::size_t pos = 0;;) {
        std::size_t found = fileName.find(placeholder, pos);
        if (found == std::string_view::npos) {
            out.append(fileName.substr(pos));
            return out;
        }
        out.append(fileName.substr(pos, found - pos)).append(index);
        pos = found + placeholder.size();
    }
}

// Returns nothing, so a caller does not learn of a failed write; LocalStorage reports it in the
// log.
void PersistentDataManager::SaveSoft(int worldIndex, std::uint64_t soft) {
    SoftCurrencyV1 data;
    data.soft = soft;
    storage_.Save(ResolveWorldFileName(SoftCurrencyFileName, worldIndex), data);
}

// Zero answers for a missing document, an unreadable one and a saved zero alike.
std::uint64_t PersistentDataManager::LoadSoft(int worldIndex) {
    auto data = storage_.Load<SoftCurrencyV1>(ResolveWorldFileName(SoftCurrencyFileName, worldIndex));
    return data ? data->soft : 0;
}

void PersistentDataManager::SaveHard(std::uint64_t hard) {
    HardCurrencyV1 data;
    data.hard = hard;
    storage_.Save(HardCurrencyFileName, data);
}

std::uint64_t PersistentDataManager::LoadHard() {
    auto data = storage_.Load<HardCurrencyV1>(HardCurrencyFileName);
    return data ? data->hard : 0;
}

void PersistentDataManager::SaveLastRunAppVersion(int version) {
    AppVersionV1 data;
    data.app_version = version;
    storage_.Save(AppVersionFileName, data);
}

// Zero when no record loads, so a caller cannot tell that from a saved version 0.
int PersistentDataManager::LoadLastRunAppVersion() {
    auto data = storage_.Load<AppVersionV1>(AppVersionFileName);
    return data ? data->app_version : 0;
}

// Timer and mode share one document and are replaced together, so a caller changing one must pass
// the current value of the other too.
void PersistentDataManager::SaveFastForward(float fastForwardTimer, bool fastForwardMode) {
    FastForwardDataV1 data;
    data.fastForwardTimer = fastForwardTimer;
    data.fastForwardMode = fastForwardMode;
    storage_.Save(FastForwardFileName, data);
}

// A loaded record wins even when its timer is zero; the debug or default timer applies only when
// none loads.
float PersistentDataManager::LoadFastForwardTimer() {
    auto data = storage_.Load<FastForwardDataV1>(FastForwardFileName);
    if (data) return data->fastForwardTimer;
    return debugFastForward_ ? DebugFastForwardTimer : DefaultFastForwardTimer;
}

bool PersistentDataManager::LoadFastForwardMode() {
    auto data = storage_.Load<FastForwardDataV1>(FastForwardFileName);
    return data && data->fastForwardMode;
}

void PersistentDataManager::SaveProtectPanel(int worldIndex, int forceFieldMode) {
    ProtectPanelDataV1 data;
    data.forceFieldMode = forceFieldMode;
    storage_.Save(ResolveWorldFileName(ProtectPanelFileName, worldIndex), data);
}

int PersistentDataManager::LoadForceFieldMode(int worldIndex) {
    auto data = storage_.Load<ProtectPanelDataV1>(ResolveWorldFileName(ProtectPanelFileName, worldIndex));
    return data ? data->forceFieldMode : 0;
}

// From here on loads pass the empty optional through, leaving the fallback to the caller, as
// GameData does with value_or.
void PersistentDataManager::SaveGameData(const GameDataV1& data) { storage_.Save(GameFileName, data); }
std::optional<GameDataV1> PersistentDataManager::LoadGameData() { return storage_.Load<GameDataV1>(GameFileName); }

void PersistentDataManager::SaveIdleBonusData(const IdleBonusDataV2& data) {
    storage_.Save(IdleBonusDataFileName, data);
}
std::optional<IdleBonusDataV2> PersistentDataManager::LoadIdleBonusData() {
    return storage_.Load<IdleBonusDataV2>(IdleBonusDataFileName);
}

void PersistentDataManager::SaveLoginStreakData(const LoginStreakV2& data) { storage_.Save(LoginStreakFileName, data); }
std::optional<LoginStreakV2> PersistentDataManager::LoadLoginStreakData() {
    return storage_.Load<LoginStreakV2>(LoginStreakFileName);
}

void PersistentDataManager::SaveSelectedWorldData(const SelectedWorldDataV1& data) {
    storage_.Save(SelectedWorldFileName, data);
}
std::optional<SelectedWorldDataV1> PersistentDataManager::LoadSelectedWorldData() {
    return storage_.Load<SelectedWorldDataV1>(SelectedWorldFileName);
}

void PersistentDataManager::SaveGameProgress(int worldIndex, const GameProgressDataV3& data) {
    storage_.Save(ResolveWorldFileName(GameProgressFileName, worldIndex), data);
}
std::optional<GameProgressDataV3> PersistentDataManager::LoadGameProgress(int worldIndex) {
    return storage_.Load<GameProgressDataV3>(ResolveWorldFileName(GameProgressFileName, worldIndex));
}

void PersistentDataManager::SaveRewards(int worldIndex, const RewardsDataV2& data) {
    storage_.Save(ResolveWorldFileName(RewardsFileName, worldIndex), data);
}
std::optional<RewardsDataV2> PersistentDataManager::LoadRewards(int worldIndex) {
    return storage_.Load<RewardsDataV2>(ResolveWorldFileName(RewardsFileName, worldIndex));
}

void PersistentDataManager::SaveWorld(const WorldDataV1& data) { storage_.Save(WorldDataFileName, data); }
std::optional<WorldDataV1> PersistentDataManager::LoadWorld() { return storage_.Load<WorldDataV1>(WorldDataFileName); }

void PersistentDataManager::SaveTowerType(const TowerTypeDataV1& data) { storage_.Save(TowersDataFileName, data); }
std::optional<TowerTypeDataV1> PersistentDataManager::LoadTowerType() {
    return storage_.Load<TowerTypeDataV1>(TowersDataFileName);
}

void PersistentDataManager::SaveDrone(const DroneDataV1& data) { storage_.Save(DroneFileName, data); }
std::optional<DroneDataV1> PersistentDataManager::LoadDrone() { return storage_.Load<DroneDataV1>(DroneFileName); }

void PersistentDataManager::SaveUiState(const UiStateDataV1& data) { storage_.Save(UiStateFileName, data); }
std::optional<UiStateDataV1> PersistentDataManager::LoadUiState() {
    return storage_.Load<UiStateDataV1>(UiStateFileName);
}

// Clears what is stored, not what is already loaded: an object holding a record, such as GameData,
// keeps its values and writes them back at its next save. Removing a document that does not exist
// is no error, so worlds 0 to 4 are cleared without asking which were played.
void PersistentDataManager::ResetAllData() {
    for (int world = 0; world < kResetWorldCount; ++world) {
        storage_.Remove(ResolveWorldFileName(GameProgressFileName, world));
        storage_.Remove(ResolveWorldFileName(SoftCurrencyFileName, world));
        storage_.Remove(ResolveWorldFileName(RewardsFileName, world));
        storage_.Remove(ResolveWorldFileName(ProtectPanelFileName, world));
    }
    // These ids have no world index and are removed once each. A new document has to be added
    // here, or to the loop above if kept per world, to be cleared by a reset. AppVersionFileName
    // is not listed, so the last run version stays.
    for (std::string_view id : {FastForwardFileName, HardCurrencyFileName, UiStateFileName, WorldDataFileName,
                                TowersDataFileName, IdleBonusDataFileName, LoginStreakFileName, SelectedWorldFileName,
                                DroneFileName, GameFileName, StatsFileName, CardsFileName, AchievementsFilename,
                                ChallengesFilename, EventsFileName, EventsFileNameShop}) {
        storage_.Remove(id);
    }
    Preferences::Get().DeleteAll();
    Preferences::Get().Save();
    Log::Info("should have reset all the data");
}

}  // namespace ok
