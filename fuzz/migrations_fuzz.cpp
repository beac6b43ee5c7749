// The app-data migration over a device of hostile old documents. The input is the documents' texts
// separated by zero bytes, in the order of kIds. Whatever they hold, the chain ends without a
// crash and takes no rainbow cookies away; a chain that finished has recorded its last step and
// pays nothing more when it is asked again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "config/GameConfigManager.h"
#include "migrations/AppDataUpdateManager.h"
#include "persistence/PersistentDataManager.h"
#include "platform/DataFolder.h"
#include "platform/Preferences.h"

namespace ok::fuzz {
namespace {

// What steps 34 to 89 read.
constexpr std::string_view kIds[] = {
    "world_0_rewards", "world_1_rewards",       "world_2_rewards", "idle_bonus", "world_0_game_progress",
    "world_1_game_progress", "world_0_fast_forward", "fast_forward", "data2", "login_streak",
    "towers", "worlds", "hard"};

void SetUpOnce() {
    static const bool done = [] {
        QuietLog();
        // The refund's preference is saved to the data folder; keep it out of the user's.
        const auto folder = std::filesystem::temp_directory_path() / "ovenkeep-migrations-fuzz";
        std::filesystem::create_directories(folder);
        DataFolder::SetOverride(folder);
        GameConfigManager::LoadDefault();
        return true;
    }();
    (void)done;
}

}  // namespace
}  // namespace ok::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ok;
    using namespace ok::fuzz;
    SetUpOnce();
    auto memory = std::make_shared<MemoryPersistentData>();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (std::string_view id : kIds) {
        if (rest.empty()) break;
        const std::size_t end = rest.find('\0');
        memory->Save(id, rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    PersistentDataManager manager(memory);
    const std::uint64_t hardBefore = manager.LoadHard();

    const bool updated = AppDataUpdateManager(manager).UpdateVersion(30);
    Check(manager.LoadHard() >= hardBefore, "the migration took rainbow cookies away");
    Check(!updated || manager.LoadLastRunAppVersion() == 89, "a finished chain did not record its last step");

    if (updated) {
        const std::uint64_t hardAfter = manager.LoadHard();
        Check(AppDataUpdateManager(manager).UpdateVersion(manager.LoadLastRunAppVersion()), "a finished chain failed again");
        Check(manager.LoadHard() == hardAfter, "a second update paid again");
    }
    Preferences::Reset();
    return 0;
}
