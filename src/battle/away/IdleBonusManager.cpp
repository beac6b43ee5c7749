/*
 * Works out what an absence from a world pays, from the moment saved on leaving and the caller's
 * present time. The first manager of a session loads the record into a copy shared by all
 * managers; lookups read that copy, and saving a counter changes it and writes it out. A bonus
 * goes from the stored moment to the seconds away, then through the half-day cap and the current
 * wave's payout rate to a cookie amount. Progressed waves come from the same seconds but ignore
 * cards.
 */
#include "battle/away/IdleBonusManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "battle/SceneInputData.h"
#include "cards/CardsManager.h"
#include "cards/WorldCardType.h"
#include "config/GameConfigManager.h"
#include "core/SaturatingMath.h"
#include "core/SessionValue.h"
#include "persistence/PersistentDataManager.h"
#include "platform/Log.h"
#include "waves/Wave.h"
#include "waves/WaveCreator.h"
#include "waves/WaveDataCollection.h"

namespace ok {
namespace {

// The outer optional tells a record not yet read from one that was read and is empty. Being
// static, it outlives the manager that filled it.
std::optional<IdleBonusDataV2>& Loaded() {
    static SessionValue<std::optional<IdleBonusDataV2>> data;
    return *data;
}

// The first entry of a world counts; later copies (a damaged document) go with the next save.
IdleBonusDataV2 WithoutDuplicates(IdleBonusDataV2 data) {
    std::vector<IdleBonusDataV2::World> kept;
    for (const IdleBonusDataV2::World& w : data.worlds) {
        const bool seen = std::any_of(kept.begin(), kept.end(), [&w](const auto& k) { return k.world_index == w.world_index; });
        if (!seen) kept.push_back(w);
    }
    data.worlds = std::move(kept);
    return data;
}

// Saved timestamps are 32 bits; the very largest is kept for the prestige mark.
std::int32_t SavedTimestamp(LocalTime now) {
    constexpr std::int64_t kTop = std::numeric_limits<std::int32_t>::max() - 1;
    constexpr std::int64_t kBottom = std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::clamp(now.UtcSeconds(), kBottom, kTop));
}

}  // namespace

IdleBonusManager::IdleBonusManager(PersistentDataManager& data) : storage_(data) {
    // A later manager keeps the copy in memory, and its own storage is then used only for saving.
    if (Loaded()) return;
    auto stored = storage_.LoadIdleBonusData();
    // With no stored document an empty record is put in place, so once a manager exists the other
    // methods can dereference Loaded() without a test.
    Loaded() = stored ? WithoutDuplicates(std::move(*stored)) : IdleBonusDataV2{};
}

const IdleBonusDataV2* IdleBonusManager::Data() {
    const auto& loaded = Loaded();
    return loaded ? &*loaded : nullptr;
}

// After this a new manager has to be made before any lookup or save, because those dereference the
// record untested.
void IdleBonusManager::ForgetSession() { Loaded().reset(); }

// The pointer leads into the shared vector. SaveCounter may insert a world and move the elements,
// so don't keep it across a save.
const IdleBonusDataV2::World* IdleBonusManager::FindWorldData(int worldIndex) const {
    const auto& worlds = Loaded()->worlds;
    const auto it = std::find_if(worlds.begin(), worlds.end(), [worldIndex](const auto& w) { return w.world_index == worldIndex; });
    return it != worlds.end() ? &*it : nullptr;
}

void IdleBonusManager::SaveCounter(int worldIndex, LocalTime now) {
    if (worldIndex < 0 || worldIndex >= kWorldCount) return;
    auto& worlds = Loaded()->worlds;
    auto it = std::find_if(worlds.begin(), worlds.end(), [worldIndex](const auto& w) { return w.world_index == worldIndex; });
    // A world left for the first time gets its entry here; the 0 is only a placeholder,
    // overwritten before the save.
    if (it == worlds.end()) it = worlds.insert(worlds.end(), IdleBonusDataV2::World{worldIndex, 0});
    // A prestige's reload is no time away: its mark pays nothing until the new scene has greeted it.
    it->idle_start_timestamp = SceneInputData::PrestigeWarp() ? SavedLimits::MaxTimestamp : SavedTimestamp(now);
    storage_.SaveIdleBonusData(*Loaded());
}

std::optional<std::int64_t> IdleBonusManager::AwaySeconds(LocalTime now, int worldIndex) const {
    const IdleBonusDataV2::World* entry = FindWorldData(worldIndex);
    if (entry == nullptr) return std::nullopt;
    // The subtraction is done in 64 bits, so the far-future prestige mark gives a negative span
    // instead of overflowing.
    return now.UtcSeconds() - static_cast<std::int64_t>(entry->idle_start_timestamp);
}

std::uint64_t IdleBonusManager::GetBonus(LocalTime now, int worldIndex, int waveIndex) const {
    const auto away = AwaySeconds(now, worldIndex);
    // A world with no entry was never left, so it pays nothing.
    return away ? CalculateReward(*away, worldIndex, waveIndex) : 0;
}

std::uint64_t IdleBonusManager::CalculateReward(std::int64_t timePassed, int worldIndex, int waveIndex) const {
    // Negative spans, such as those from the prestige mark, end here along with short ones: 119
    // seconds pay nothing, 120 are paid.
    if (timePassed <= 0 || timePassed < MinimumAway) return 0;
    const auto world = static_cast<WorldType>(worldIndex);
    // Exactly 43200 seconds earns no card extension; one second more does. With a 30 minute
    // Lockbox, 43201 seconds become 43200 + 1800 = 45000.
    if (timePassed > HalfDay) {
        timePassed = HalfDay;
        // Any absence past half a day pays the whole extension of the card.
        const CardsManager& cards = CardsManager::Get();
        if (cards.GetCardCount(WorldCardType(world, WorldPropertyType::Lockbox)) > 0) {
            const float minutes = cards.GetWorldMod(world, WorldPropertyType::Lockbox);
            if (std::isfinite(minutes) && minutes > 0.0f) {
                // The minutes are limited to a million before the cast, so an absurd card value
                // cannot go beyond the integer's range.
                timePassed += static_cast<std::int64_t>(std::min(static_cast<double>(minutes), 1.0e6) * 60.0);
            }
        }
    }
    const std::unique_ptr<Wave> wave = GetWave(worldIndex, waveIndex);
    if (wave == nullptr) return 0;
    const float duration = wave->Duration();
    // Written as a negated comparison so that NaN is refused too, along with the zero that would
    // divide below.
    if (!(duration > 0.0f) || !std::isfinite(duration)) return 0;
    const float vacation = CardsManager::Get().GetWorldMod(world, WorldPropertyType::Vacation);
    const double rate = static_cast<double>(static_cast<float>(timePassed) / duration);
    // The rate is how many times the wave would have run. Two hours at a 60 second wave worth 1000
    // is 120 runs, so with a Vacation factor of 1 the reward is about 120 * 1000 * 0.05 = 6000.
    const double reward = rate * static_cast<double>(wave->TotalReward()) * static_cast<double>(RewardShare) *
                          static_cast<double>(vacation);
    // A reward that is not finite pays 0, while a finite one too large for 64 bits stops at the
    // limit instead of wrapping.
    const std::uint64_t amount = std::isfinite(reward) ? SaturatingToU64(reward) : 0;
    Log::Info("timePassed = " + FormatSpan(timePassed) + ", waveData.duration = " + std::to_string(duration) +
              ", reward = " + std::to_string(amount));
    return amount;
}

int IdleBonusManager::GetWavesProgressed(LocalTime now, int worldIndex) const {
    const auto away = AwaySeconds(now, worldIndex);
    // No entry or a negative span moves no waves, so the result is never below zero.
    if (!away || *away < 0) return 0;
    // Division drops the unfinished wave: 1199 seconds give 1. The cap of 43200 / 600 = 72 holds
    // whatever the Lockbox card says.
    return static_cast<int>(std::min(*away, HalfDay) / WaveProgressionSpeed);
}

std::unique_ptr<Wave> IdleBonusManager::GetWave(int worldIndex, int waveIndex) {
    const auto* config = GameConfigManager::GameConfig();
    // Null is the answer for a missing config, a bad index or a world without waves, and
    // CalculateReward turns it into no reward.
    if (config == nullptr || worldIndex < 0 || waveIndex < 0) return nullptr;
    const auto& worlds = config->balance.worlds;
    if (static_cast<std::size_t>(worldIndex) >= worlds.size()) return nullptr;
    const auto& list = worlds[static_cast<std::size_t>(worldIndex)].waves;
    if (list.empty()) return nullptr;
    return WaveCreator(WaveDataCollection(list)).CreateWave(waveIndex);
}

std::string IdleBonusManager::FormatSpan(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(0, seconds);
    char text[32];
    // 45296 seconds print as 12:34:56. Even the largest 64-bit span needs just 16 hour digits, so
    // the buffer is big enough.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

}  // namespace ok
