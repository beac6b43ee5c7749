/*
 * Keeps the lifetime counters in an array indexed by the stat's own number, so a lookup is a plain
 * index once the type has passed the range check. Setup must run before Save or Load can do
 * anything, as both return at once without a store. Counter and play-time changes stay in memory
 * until Save, while the first tower's date is saved as soon as it is set.
 */
#include "meta/StatsManager.h"

#include "meta/IFirstTowerWatcher.h"

#include "core/SessionSlot.h"

#include <cmath>
#include <limits>
#include <memory>

#include "core/CivilDate.h"
#include "meta/StatsData.h"
#include "persistence/LocalStorage.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"

namespace ok {
namespace {

// The manager is built on first use. Reset destroys the old one, so a reference kept from an
// earlier Get must not be used after it.
std::unique_ptr<StatsManager>& Instance() {
    static SessionSlot<StatsManager> slot;
    auto& stats = *slot;
    if (!stats) stats = std::make_unique<StatsManager>();
    return stats;
}

bool Valid(StatType type) {
    const auto raw = static_cast<int>(type);
    return raw >= 0 && raw < kStatTypeCount;
}

}  // namespace

StatsManager& StatsManager::Get() { return *Instance(); }

void StatsManager::Reset() { Instance() = std::make_unique<StatsManager>(); }

void StatsManager::Init(IFirstTowerWatcher* watcher) {
    firstTowerWatcher = watcher;
    // Later calls swap the watcher but keep the counters; only the first call numbers the slots,
    // which Save relies on to write each stat's type.
    if (initialized) return;
    initialized = true;
    for (int i = 0; i < kStatTypeCount; ++i) statistics[static_cast<std::size_t>(i)] = {static_cast<StatType>(i), 0};
}

void StatsManager::Setup(LocalStorage* storage, IFirstTowerWatcher* watcher) {
    Init(watcher);
    localStorage = storage;
    Load();
}

void StatsManager::Load() {
    if (localStorage == nullptr) return;
    const std::optional<StatsData> data = localStorage->Load<StatsData>(DataFilename);
    // A record without counters is ignored whole, its play time and date included.
    if (!data || data->statistics.empty()) return;
    for (const StatData& entry : data->statistics) {
        // The type indexes the array below, so a number outside the enum must be skipped. Stats
        // absent from the record keep their present value.
        if (!Valid(entry.type)) continue;
        statistics[static_cast<std::size_t>(entry.type)].currentProgression = entry.currentProgression;
    }
    globalTimePlayed = std::isfinite(data->globalTimePlayed) && data->globalTimePlayed > 0 ? data->globalTimePlayed : 0.0f;
    firstTowerPlaced = data->firstTowerPlaced;
}

void StatsManager::Save() {
    if (localStorage == nullptr) return;
    StatsData data;
    data.statistics.reserve(statistics.size());
    for (const Stat& stat : statistics) data.statistics.push_back({stat.type, stat.currentProgression});
    data.globalTimePlayed = globalTimePlayed;
    data.firstTowerPlaced = firstTowerPlaced;
    localStorage->Save(DataFilename, data);
}

void StatsManager::IncrementStat(StatType type) {
    if (!Valid(type)) return;
    int& value = statistics[static_cast<std::size_t>(type)].currentProgression;
    // Stops at the largest int, since signed overflow is undefined.
    if (value < std::numeric_limits<int>::max()) ++value;
}

void StatsManager::SetHighestStat(StatType type, int value) {
    if (!Valid(type)) return;
    int& current = statistics[static_cast<std::size_t>(type)].currentProgression;
    if (value > current) current = value;
}

int StatsManager::GetStat(StatType type) const {
    return Valid(type) ? statistics[static_cast<std::size_t>(type)].currentProgression : 0;
}

void StatsManager::IncrementGlobalTimePlayed(float dt) {
    // One NaN or infinite step would spoil the total for good, so such steps are dropped, as are
    // negative ones.
    if (std::isfinite(dt) && dt > 0.0f) globalTimePlayed += dt;
}

std::string StatsManager::FormatDate(const LocalTime& time) {
    static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
    // The offset is added before the split into days, so the date is the player's own: 23:30 UTC
    // on March 5 with an offset of 3600 gives March 6.
    const std::int64_t local = time.UtcSeconds() + time.utcOffsetSeconds;
    const CivilDate date = CivilDate::FromDays(CivilDate::DayOf(local));
    if (date.month < 1 || date.month > 12) return {};
    return std::string(kMonths[date.month - 1]) + " " + std::to_string(date.day) + ", " + std::to_string(date.year);
}

void StatsManager::SetFirstTowerPlacedDate() {
    if (firstTowerPlaced) return;
    std::string date = FormatDate(LocalClock::Now());
    if (date.empty()) Log::Error("Couldn't format the date of the first tower.");
    // Set before the watcher is called, so FirstTowerPlaced already answers true inside its
    // callback.
    firstTowerPlaced = std::move(date);
    if (firstTowerWatcher != nullptr) firstTowerWatcher->OnFirstTowerPlaced();
    Save();
}

}  // namespace ok
