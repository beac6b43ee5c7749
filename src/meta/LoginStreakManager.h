#pragma once
// The login streak: one reward per calendar day on a seven-day cycle, four on each cycle's last
// day. The streak moves on one day at the first entry on a later calendar day, and only once the
// current day is complete; it never breaks or falls back. Saved as "login_streak".
//
// The calendar day is judged only on the time server's word: each entry restores the record at
// once (so the calendar always shows a day, and today's reward stays collectable while the server
// is away), then asks the secure clock for a fresh answer and moves the day on in its reply. The
// saved time never runs backwards, so winding the device clock back cannot fake a new day.
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "meta/DailyRewardItem.h"

namespace ok {

struct LoginStreakV2;

class LoginStreakManager {
public:
    static constexpr int RewardsInCycle = 7;
    static constexpr std::chrono::hours DayDuration{24};
    static constexpr int DaySevenRewards = 4;
    static constexpr int MaxDay = 1'000'000;
    static constexpr int RewardsInBalance = 10;

    static LoginStreakManager& Get();
    // The running session's manager, or null; asking makes none.
    static LoginStreakManager* Find();
    static void Reset();

    [[nodiscard]] int GetDay() const { return day_; }
    [[nodiscard]] bool IsNewDay() const { return newDay_; }
    [[nodiscard]] bool CollectedToday() const { return collectedToday_; }
    // A day-7 reward's flag; false for an index outside 0..3.
    [[nodiscard]] bool CollectedToday(int index) const;
    // The entry's day is not judged yet: the time server has not answered since the entry.
    [[nodiscard]] bool WaitingForServer() const { return waiting_; }
    [[nodiscard]] bool IsDaySeven() const { return day_ > 0 && day_ % RewardsInCycle == 0; }
    // Rewards marked collected in this session (the state dump counts claims with it).
    [[nodiscard]] int CollectedThisSession() const { return collectedThisSession_; }
    // A reward of the current day waits to be collected (the achievements badge).
    [[nodiscard]] bool RewardWaiting() const;
    // Whether the tile of `index` (-1 a day tile, 0..3 a day-7 tile) may be collected now.
    [[nodiscard]] bool CanCollect(int index) const;

    // Each entry into the app (the battle calls it once per visit). answeredThisEntry: the
    // secure clock has already had the server's answer for this entry (the battle's own request
    // of it came back at once), so the day is judged now instead of asking the server again.
    void ProcessLogin(bool answeredThisEntry = false);
    void SetCollectedToday();
    void SetCollectedToday(int index);
    // The ten rewards of the cycle holding the current day, from the balance's daily rewards:
    // six day rewards and the four of day 7. Empty without a balance of ten.
    [[nodiscard]] std::vector<DailyRewardItem> GetRewards() const;
    void SaveLogin();

private:
    void Restore(const LoginStreakV2& record);
    // The day logic, on a fresh server answer.
    void JudgeDay();
    void ClearFlags();

    int day_ = -1;
    bool newDay_ = false;
    bool collectedToday_ = false;
    std::array<bool, DaySevenRewards> daySeven_{};
    bool waiting_ = false;
    int collectedThisSession_ = 0;
    bool hasRecord_ = false;
    std::int32_t savedTimestamp_ = 0;
    bool entryComplete_ = false;
    std::int32_t entryTimestamp_ = 0;
    // Each entry's reply checks it is still the latest entry's, and that the manager still lives.
    std::shared_ptr<std::uint32_t> entry_ = std::make_shared<std::uint32_t>(0);
};

}  // namespace ok
