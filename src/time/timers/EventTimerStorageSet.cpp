/*
 * Builds the storages from copies of one LocalStorage and loads them in a single pass.
 */
#include "time/timers/EventTimerStorages.h"

namespace ok {

EventTimerStorageSet::EventTimerStorageSet(const LocalStorage& localStorage)
    : challenges(localStorage),
      shopSmallLootBox(localStorage),
      shopMediumLootBox(localStorage),
      shopSmallLootBoxHard(localStorage),
      shopDailySpecialAd(localStorage) {}

void EventTimerStorageSet::Load() {
    // The casts give distinct types one element type. A storage added to the set must be listed
    // here too, or its saved claim is not read and its reward looks unclaimed.
    for (EventTimerStorageBase* storage : {static_cast<EventTimerStorageBase*>(&challenges),
                                           static_cast<EventTimerStorageBase*>(&shopSmallLootBox),
                                           static_cast<EventTimerStorageBase*>(&shopMediumLootBox),
                                           static_cast<EventTimerStorageBase*>(&shopSmallLootBoxHard),
                                           static_cast<EventTimerStorageBase*>(&shopDailySpecialAd)}) {
        storage->Load();
    }
}

}  // namespace ok
