#pragma once
// The away counter of each world ("idle_bonus") and what an absence is worth: cookies at 5 % of
// the current wave's payout rate for at most half a day (plus the Lockbox minutes), and one wave
// per ten minutes for at most 72 waves.
//
// Away time is the difference of two UTC instants, so a change of zone never moves it; the
// caller passes the secure clock's now on both ends. The record is read once per game session
// and kept in memory; every SaveCounter writes it whole.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "persistence/records/IdleBonusDataV2.h"
#include "platform/ILocalTimeProvider.h"

namespace ok {

class PersistentDataManager;
class Wave;

class IdleBonusManager {
public:
    static constexpr std::int64_t WaveProgressionSpeed = 10 * 60;  // seconds of absence per wave
    static constexpr std::int64_t MinimumAway = 2 * 60;
    static constexpr std::int64_t HalfDay = 12 * 60 * 60;
    static constexpr float RewardShare = 0.05f;

    explicit IdleBonusManager(PersistentDataManager& data);

    // Stores now (or the prestige mark while a prestige reload is under way) as the moment the
    // player left the world, and saves the record.
    void SaveCounter(int worldIndex, LocalTime now);
    [[nodiscard]] std::uint64_t GetBonus(LocalTime now, int worldIndex, int waveIndex) const;
    [[nodiscard]] int GetWavesProgressed(LocalTime now, int worldIndex) const;
    // The reward for timePassed seconds away at the wave, before the prestige multiplier.
    [[nodiscard]] std::uint64_t CalculateReward(std::int64_t timePassed, int worldIndex, int waveIndex) const;
    [[nodiscard]] static std::unique_ptr<Wave> GetWave(int worldIndex, int waveIndex);
    [[nodiscard]] const IdleBonusDataV2::World* FindWorldData(int worldIndex) const;
    // Seconds since the world was left (negative after a prestige or a clock wound back); none
    // without an entry.
    [[nodiscard]] std::optional<std::int64_t> AwaySeconds(LocalTime now, int worldIndex) const;

    // The session's copy of the record (empty until a manager is made).
    [[nodiscard]] static const IdleBonusDataV2* Data();
    // Tests: the next manager reads the document again.
    static void ForgetSession();
    // "12:00:00": hours (not wrapped at a day), minutes and seconds.
    [[nodiscard]] static std::string FormatSpan(std::int64_t seconds);

private:
    PersistentDataManager& storage_;
};

}  // namespace ok
