#include "meta/StatsManager.h"

#include "meta/IFirstTowerWatcher.h"

#include "core/SessionSlot.h"

#include <cmath>
#include <limits>
#include <memory>

#include "meta/StatsData.h"
#include "persistence/LocalStorage.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"

namespace ok {
namespace {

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

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(std::int64_t z, std::int64_t& year, unsigned& month, unsigned& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

StatsManager& StatsManager::Get() { return *Instance(); }

void StatsManager::Reset() { Instance() = std::make_unique<StatsManager>(); }

void StatsManager::Init(IFirstTowerWatcher* watcher) {
    firstTowerWatcher = watcher;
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
    if (!data || data->statistics.empty()) return;
    for (const StatData& entry : data->statistics) {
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
    if (std::isfinite(dt) && dt > 0.0f) globalTimePlayed += dt;
}

std::string StatsManager::FormatDate(const LocalTime& time) {
    static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
    const std::int64_t local = time.UtcSeconds() + time.utcOffsetSeconds;
    const std::int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    std::int64_t year = 0;
    unsigned month = 1, day = 1;
    CivilFromDays(days, year, month, day);
    if (month < 1 || month > 12) return {};
    return std::string(kMonths[month - 1]) + " " + std::to_string(day) + ", " + std::to_string(year);
}

void StatsManager::SetFirstTowerPlacedDate() {
    if (firstTowerPlaced) return;
    std::string date = FormatDate(LocalClock::Now());
    if (date.empty()) Log::Error("Couldn't format the date of the first tower.");
    firstTowerPlaced = std::move(date);
    if (firstTowerWatcher != nullptr) firstTowerWatcher->OnFirstTowerPlaced();
    Save();
}

}  // namespace ok
