// Every saved document, loaded from hostile text. The first byte picks the document, the rest is
// its text. Whatever loads must save, and what was saved must load back to the very same text:
// a load, save and load again never drifts.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "cards/CardsData.h"
#include "meta/StatsData.h"
#include "persistence/LocalStorage.h"
#include "persistence/PersistentDataManager.h"
#include "persistence/records/AchievementsDataV1.h"
#include "persistence/records/AppVersionV1.h"
#include "persistence/records/ChallengesDataV1.h"
#include "persistence/records/EventTimerDataV1.h"
#include "persistence/records/HardCurrencyV1.h"
#include "persistence/records/ProtectPanelDataV1.h"
#include "persistence/records/SoftCurrencyV1.h"
#include "ui/settings/SettingsData.h"

namespace ok::fuzz {
namespace {

// Feeds one hostile text to the record type its first byte selects, then to the manager's loads.
// The entry point picks a row of kDocuments, whose function pointer leads to the RoundTrip made
// for that type. RoundTrip and ManagerLoads each build their own in-memory store, so no document
// passes between them or on to the next input. A failed check aborts the process.
template <SavedRecord T>
void RoundTrip(std::string_view id, std::string_view text) {
    auto memory = std::make_shared<MemoryPersistentData>();
    LocalStorage storage(memory);
    // Written straight to the store, not through storage, so the load meets the raw bytes.
    memory->Save(id, text);
    std::optional<T> first = storage.Load<T>(id);
    // Refusing the text is a valid outcome; the checks below bind only what was accepted.
    if (!first) return;
    Check(storage.Save(id, *first), "a loaded record did not save");
    // Kept as a copy because the second save overwrites the same id. The comparison is between the
    // two saved texts, not with the input, which a load may normalise.
    const std::string saved = *memory->Load(id);
    std::optional<T> second = storage.Load<T>(id);
    Check(second.has_value(), "a saved record did not load");
    Check(storage.Save(id, *second), "a reloaded record did not save");
    Check(*memory->Load(id) == saved, "load, save and load again changed the document");
}

// The facade's own loads, with their defaults, over the same text.
void ManagerLoads(std::string_view id, std::string_view text) {
    auto memory = std::make_shared<MemoryPersistentData>();
    PersistentDataManager manager(memory);
    // The raw text again, since RoundTrip may have replaced its own copy. Only this id is present,
    // so loads of other documents take their missing-document path.
    memory->Save(id, text);
    (void)manager.LoadSoft(0);
    (void)manager.LoadHard();
    (void)manager.LoadLastRunAppVersion();
    (void)manager.LoadFastForwardTimer();
    (void)manager.LoadFastForwardMode();
    (void)manager.LoadForceFieldMode(0);
}

struct Document {
    std::string_view id;
    void (*roundTrip)(std::string_view, std::string_view);
};

// The order is part of the input format: inserting, removing or moving a row changes which
// document existing corpus files select.
constexpr Document kDocuments[] = {
    {"world_0_soft", RoundTrip<SoftCurrencyV1>},
    {"hard", RoundTrip<HardCurrencyV1>},
    {"world_0_rewards", RoundTrip<RewardsDataV2>},
    {"world_0_game_progress", RoundTrip<GameProgressDataV3>},
    {"world_0_force_field", RoundTrip<ProtectPanelDataV1>},
    {"towers", RoundTrip<TowerTypeDataV1>},
    {"app_version", RoundTrip<AppVersionV1>},
    {"data2", RoundTrip<CardsData>},
    {"idle_bonus", RoundTrip<IdleBonusDataV2>},
    {"fast_forward", RoundTrip<FastForwardDataV1>},
    {"worlds", RoundTrip<WorldDataV1>},
    {"selected_world", RoundTrip<SelectedWorldDataV1>},
    {"login_streak", RoundTrip<LoginStreakV2>},
    {"statsdata", RoundTrip<StatsData>},
    {"drone", RoundTrip<DroneDataV1>},
    {"settingsdata", RoundTrip<SettingsData>},
    {"game", RoundTrip<GameDataV1>},
    {"ui_state", RoundTrip<UiStateDataV1>},
    {"data3shop", RoundTrip<EventTimerDataV1>},
    {"achdata", RoundTrip<AchievementsDataV1>},
    {"challengesdata", RoundTrip<ChallengesDataV1>},
};

}  // namespace
}  // namespace ok::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ok::fuzz;
    QuietLog();
    // Without a first byte there is nothing to pick by, and size - 1 would wrap around.
    if (size == 0) return 0;
    // The remainder keeps any byte inside the table: with its 21 rows, byte 65 gives index 2,
    // "world_0_rewards".
    const Document& doc = kDocuments[data[0] % std::size(kDocuments)];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    doc.roundTrip(doc.id, text);
    ManagerLoads(doc.id, text);
    return 0;
}
