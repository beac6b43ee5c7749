#pragma once
// The drone's numbers, apart from the scene: when the next one comes, what a crash pays and
// when it is a special one. Every input may be hostile (a card or event value from a document),
// so each rule clamps to what stays playable.
#include <cstdint>

#include "platform/ILocalTimeProvider.h"

namespace ok {

class Random;

struct DroneSpawnBounds {
    int min = 45;  // seconds, inclusive
    int max = 75;  // seconds, exclusive (min itself when they meet)
    bool operator==(const DroneSpawnBounds&) const = default;
};

namespace DroneRules {

inline constexpr int ShortestGapSeconds = 5;
inline constexpr int LongestGapSeconds = 24 * 3600;

// supersonic: the world's drone card modifier (1 without the card); eventMin/eventMax: the two
// base gaps after the running event's change. Rounded halves to even, never under 5 s, min <= max.
[[nodiscard]] DroneSpawnBounds SpawnBounds(float supersonic, float eventMin, float eventMax);
// Whole seconds drawn from [min, max), or min when they meet.
[[nodiscard]] int DrawGap(const DroneSpawnBounds& bounds, Random& random);

// ceil(primetime x u), u in [1, 5].
[[nodiscard]] std::uint64_t HardAmount(float primetime, float u);
// ceil(total x u x primetime x multiplier) in double, u in [8, 10]; saturates at the largest amount.
[[nodiscard]] std::uint64_t SoftAmount(std::uint64_t totalReward, float u, float primetime, float rewardMultiplier);

// A crash turns out special on a draw of at most 0.5, with the advert ready, fewer than three
// special drones today and more than three chests opened in all.
[[nodiscard]] bool IsSpecial(float u, bool advertReady, int crashedToday, int chestsOpened);

// Whether now falls on another local calendar date (year and day) than the timestamp did.
[[nodiscard]] bool IsNewDay(const LocalTime& now, std::int32_t lastTimestamp);

}  // namespace DroneRules

}  // namespace ok
