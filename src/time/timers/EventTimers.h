#pragma once
// The five once-a-day rewards' timers. Each differs from the others only in its storage and in
// what it logs when a claim is refused.
#include <memory>

#include "time/timers/EventTimer.h"
#include "time/timers/EventTimerStorages.h"

namespace ok {

// The shop's free small loot box.
class SmallLootBoxTimer final : public EventTimer {
public:
    SmallLootBoxTimer(std::unique_ptr<SecureTime> secureTime, EventTimerStorageShop& storage,
                      TimeSpan timeTrim = kDefaultTimeTrim)
        : EventTimer(std::move(secureTime), storage, timeTrim, "Cheating detected while claiming small loot box.") {}
};

// The shop's free medium loot box.
class MediumLootBoxTimer final : public EventTimer {
public:
    MediumLootBoxTimer(std::unique_ptr<SecureTime> secureTime, EventTimerStorageShopMediumChest& storage,
                       TimeSpan timeTrim = kDefaultTimeTrim)
        : EventTimer(std::move(secureTime), storage, timeTrim, "Cheating detected while claiming medium loot box.") {}
};

// The shop's free box of rainbow cookies.
class SmallLootBoxTimerHard final : public EventTimer {
public:
    SmallLootBoxTimerHard(std::unique_ptr<SecureTime> secureTime, EventTimerStorageShopHard& storage,
                          TimeSpan timeTrim = kDefaultTimeTrim)
        : EventTimer(std::move(secureTime), storage, timeTrim,
                     "Cheating detected while claiming small loot box hard.") {}
};

// The shop's daily advert offer; its claim is saved when the advert has been watched.
class DailySpecialAdTimer final : public EventTimer {
public:
    DailySpecialAdTimer(std::unique_ptr<SecureTime> secureTime, EventTimerStorageShopAd& storage,
                        TimeSpan timeTrim = kDefaultTimeTrim)
        : EventTimer(std::move(secureTime), storage, timeTrim, "Cheating detected while claiming daily ad special.") {}
};

// The daily challenges' reset.
class ChallengesTimer final : public EventTimer {
public:
    ChallengesTimer(std::unique_ptr<SecureTime> secureTime, EventTimerStorage& storage,
                    TimeSpan timeTrim = kDefaultTimeTrim)
        : EventTimer(std::move(secureTime), storage, timeTrim, "Cheating detected related to challenges.") {}
};

}  // namespace ok
