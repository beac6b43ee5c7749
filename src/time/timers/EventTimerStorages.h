#pragma once
// The five once-a-day rewards' storages, one document each, and the set the battle loads at
// set-up. Each member only names its document and its claim operations.
#include <optional>

#include "persistence/LocalStorage.h"
#include "time/timers/EventTimerStorageBase.h"

namespace ok {

// "data3": the daily challenges' reset.
class EventTimerStorage final : public EventTimerStorageBase {
public:
    static constexpr std::string_view DataId = "data3";
    explicit EventTimerStorage(LocalStorage localStorage = {}) : EventTimerStorageBase(DataId, std::move(localStorage)) {}
    void SetSmallLootBoxClaimTime(const LocalTime& time) { SetClaimTime(time); }
    std::optional<LocalTime> GetSmallLootBoxClaimTime() const { return GetClaimTime(); }
};

// "data3shop": the shop's free small loot box.
class EventTimerStorageShop final : public EventTimerStorageBase {
public:
    static constexpr std::string_view DataId = "data3shop";
    explicit EventTimerStorageShop(LocalStorage localStorage = {})
        : EventTimerStorageBase(DataId, std::move(localStorage)) {}
    void SetShopSmallLootBoxClaimTime(const LocalTime& time) { SetClaimTime(time); }
    std::optional<LocalTime> GetShopSmallLootBoxClaimTime() const { return GetClaimTime(); }
};

// "data3shopmediumchest": the shop's free medium loot box.
class EventTimerStorageShopMediumChest final : public EventTimerStorageBase {
public:
    static constexpr std::string_view DataId = "data3shopmediumchest";
    explicit EventTimerStorageShopMediumChest(LocalStorage localStorage = {})
        : EventTimerStorageBase(DataId, std::move(localStorage)) {}
    void SetShopMediumLootBoxClaimTime(const LocalTime& time) { SetClaimTime(time); }
    std::optional<LocalTime> GetShopMediumLootBoxClaimTime() const { return GetClaimTime(); }
};

// "data3shophard": the shop's free box of rainbow cookies.
class EventTimerStorageShopHard final : public EventTimerStorageBase {
public:
    static constexpr std::string_view DataId = "data3shophard";
    explicit EventTimerStorageShopHard(LocalStorage localStorage = {})
        : EventTimerStorageBase(DataId, std::move(localStorage)) {}
    void SetShopSmallLootBoxClaimTime(const LocalTime& time) { SetClaimTime(time); }
    std::optional<LocalTime> GetShopSmallLootBoxClaimTime() const { return GetClaimTime(); }
};

// "data3shopad": the shop's daily advert offer.
class EventTimerStorageShopAd final : public EventTimerStorageBase {
public:
    static constexpr std::string_view DataId = "data3shopad";
    explicit EventTimerStorageShopAd(LocalStorage localStorage = {})
        : EventTimerStorageBase(DataId, std::move(localStorage)) {}
    void SetShopDailySpecialAdClaimTime(const LocalTime& time) { SetClaimTime(time); }
    std::optional<LocalTime> GetShopDailySpecialAdClaimTime() const { return GetClaimTime(); }
};

// All five, as the battle loads them once at set-up and hands them to the timers' owners.
struct EventTimerStorageSet {
    explicit EventTimerStorageSet(const LocalStorage& localStorage = {});
    void Load();

    EventTimerStorage challenges;
    EventTimerStorageShop shopSmallLootBox;
    EventTimerStorageShopMediumChest shopMediumLootBox;
    EventTimerStorageShopHard shopSmallLootBoxHard;
    EventTimerStorageShopAd shopDailySpecialAd;
};

}  // namespace ok
