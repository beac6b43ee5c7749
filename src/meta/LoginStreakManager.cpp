#include "meta/LoginStreakManager.h"

#include <algorithm>
#include <string>

#include "config/GameConfigManager.h"
#include "core/SessionSlot.h"
#include "persistence/PersistentDataManager.h"
#include "platform/Log.h"
#include "time/SecureTimeProvider.h"
#include "time/TimeUtils.h"

namespace ok {
namespace {

SessionSlot<LoginStreakManager>& Slot() {
    static SessionSlot<LoginStreakManager> slot;
    return slot;
}

constexpr std::int64_t kDaySeconds = std::chrono::duration_cast<std::chrono::seconds>(LoginStreakManager::DayDuration).count();

}  // namespace

LoginStreakManager& LoginStreakManager::Get() {
    auto& holder = *Slot();
    if (!holder) holder = std::make_unique<LoginStreakManager>();
    return *holder;
}

LoginStreakManager* LoginStreakManager::Find() { return Slot().Find(); }

void LoginStreakManager::Reset() { *Slot() = std::make_unique<LoginStreakManager>(); }

bool LoginStreakManager::CollectedToday(int index) const {
    return index >= 0 && index < DaySevenRewards && daySeven_[static_cast<std::size_t>(index)];
}

bool LoginStreakManager::RewardWaiting() const {
    if (day_ < 1) return false;
    if (!IsDaySeven()) return !collectedToday_;
    return !std::all_of(daySeven_.begin(), daySeven_.end(), [](bool collected) { return collected; });
}

bool LoginStreakManager::CanCollect(int index) const {
    if (day_ < 1) return false;
    if (index == -1) return !IsDaySeven() && !collectedToday_;
    return IsDaySeven() && index >= 0 && index < DaySevenRewards && !CollectedToday(index);
}

void LoginStreakManager::ClearFlags() {
    collectedToday_ = false;
    daySeven_.fill(false);
}

void LoginStreakManager::Restore(const LoginStreakV2& record) {
    // A damaged day must not land on "a multiple of 7" (day 0) or run off the end of the count.
    day_ = std::clamp(record.day, 1, MaxDay);
    collectedToday_ = record.collected_today;
    daySeven_ = {record.collectedDaySevenIndex0, record.collectedDaySevenIndex1, record.collectedDaySevenIndex2,
                 record.collectedDaySevenIndex3};
    savedTimestamp_ = record.last_login_timestamp;
    hasRecord_ = true;
}

void LoginStreakManager::ProcessLogin(bool answeredThisEntry) {
    const std::uint32_t entry = ++*entry_;
    newDay_ = false;
    if (const auto record = PersistentDataManager::Get().LoadLoginStreakData()) {
        Restore(*record);
    } else if (!hasRecord_) {
        // The very first entry: day 1 at once, saved once the server has told the day.
        day_ = 1;
        newDay_ = true;
        ClearFlags();
    }
    // The day is judged on the streak as the player found it: a reward collected while the answer
    // is on its way belongs to the day it was shown for, and must not open the next one too.
    entryComplete_ = hasRecord_ && !RewardWaiting();
    entryTimestamp_ = savedTimestamp_;
    SecureTime* clock = SecureTimeProvider::Get();
    if (clock == nullptr) {
        Log::Warning("Login streak: no secure clock, the day stays as saved.");
        return;
    }
    if (answeredThisEntry && !clock->IsRefreshing() && clock->HasServerTime()) {
        waiting_ = false;
        JudgeDay();
        return;
    }
    waiting_ = true;
    clock->Refresh([alive = std::weak_ptr<std::uint32_t>(entry_), entry](bool refreshed) {
        const auto token = alive.lock();
        LoginStreakManager* self = Find();
        // A reply to an earlier entry, or to a session that has ended, decides nothing.
        if (!token || *token != entry || self == nullptr || self->entry_ != token) return;
        self->waiting_ = false;
        if (!refreshed) {
            Log::Warning("Login streak: no server time, the day stays as saved.");
            return;
        }
        self->JudgeDay();
    });
}

void LoginStreakManager::JudgeDay() {
    const LocalTime now = SecureTimeProvider::Now();
    const std::int32_t nowStamp = TimeUtils::ToTimestamp(now);
    if (!hasRecord_) {
        // Nothing was ever saved, nor collected while the answer was on its way.
        day_ = 1;
        newDay_ = true;
        ClearFlags();
        SaveLogin();
        return;
    }
    if (static_cast<std::int64_t>(savedTimestamp_) > static_cast<std::int64_t>(nowStamp) + kDaySeconds) {
        // Saved more than a day after the server's now: a damaged or forged record. The day
        // starts over from today rather than waiting years for the saved one.
        Log::Warning("Login streak: the saved time is ahead of the server, taken as today.");
        savedTimestamp_ = nowStamp;
        entryTimestamp_ = std::min(entryTimestamp_, nowStamp);
    }
    const LocalTime start = TimeUtils::Trim(TimeUtils::ToLocalDateTime(entryTimestamp_), DayDuration);
    const bool laterDay = TimeUtils::Between(start, now) > std::chrono::duration_cast<TimeSpan>(DayDuration);
    newDay_ = laterDay && entryComplete_ && day_ < MaxDay;
    if (newDay_) {
        ++day_;
        ClearFlags();
    }
    SaveLogin();
}

void LoginStreakManager::SetCollectedToday() {
    if (!collectedToday_) ++collectedThisSession_;
    collectedToday_ = true;
    SaveLogin();
}

void LoginStreakManager::SetCollectedToday(int index) {
    if (index < 0 || index >= DaySevenRewards) return;
    if (!daySeven_[static_cast<std::size_t>(index)]) ++collectedThisSession_;
    daySeven_[static_cast<std::size_t>(index)] = true;
    SaveLogin();
}

std::vector<DailyRewardItem> LoginStreakManager::GetRewards() const {
    std::vector<DailyRewardItem> items;
    const GameConfig::Root* config = GameConfigManager::GameConfig();
    if (config == nullptr || config->balance.daily_rewards.size() < RewardsInBalance) return items;
    const int base = (std::max(day_, 1) - 1) / RewardsInCycle * RewardsInCycle;
    items.reserve(RewardsInBalance);
    for (int i = 0; i < RewardsInBalance; ++i) {
        const GameConfig::DailyReward& entry = config->balance.daily_rewards[static_cast<std::size_t>(i)];
        const int day = i < RewardsInCycle - 1 ? base + i + 1 : base + RewardsInCycle;
        items.push_back({entry.type, entry.sub_type, entry.amount, day});
    }
    return items;
}

void LoginStreakManager::SaveLogin() {
    // Never earlier than what was saved: a clock wound back must not make the next entry look a
    // day later than it is.
    const std::int32_t stamp = std::max(savedTimestamp_, TimeUtils::ToTimestamp(SecureTimeProvider::Now()));
    LoginStreakV2 record;
    record.last_login_timestamp = stamp;
    record.day = std::max(day_, 1);
    record.collected_today = collectedToday_;
    record.collectedDaySevenIndex0 = daySeven_[0];
    record.collectedDaySevenIndex1 = daySeven_[1];
    record.collectedDaySevenIndex2 = daySeven_[2];
    record.collectedDaySevenIndex3 = daySeven_[3];
    PersistentDataManager::Get().SaveLoginStreakData(record);
    savedTimestamp_ = stamp;
    hasRecord_ = true;
    Log::Info("last login timestamp saved: " + TimeUtils::ToGeneralString(TimeUtils::ToLocalDateTime(stamp)));
}

}  // namespace ok
