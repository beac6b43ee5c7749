/*
 * Keeps one shared advert service for the process, creating the desktop one only when the service
 * is first asked for.
 */
#include "platform/RewardedAds.h"

#include "platform/DesktopRewardedAds.h"

namespace ok {

const char* AdShowResultName(AdShowResult result) {
    switch (result) {
        case AdShowResult::Failed: return "failed";
        case AdShowResult::Skipped: return "skipped";
        case AdShowResult::Finished: return "finished";
    }
    return "?";
}

std::shared_ptr<IRewardedAds>& RewardedAds::Slot() {
    static std::shared_ptr<IRewardedAds> service;
    return service;
}

IRewardedAds& RewardedAds::Get() {
    auto& service = Slot();
    // Set(nullptr) just empties the slot; the fresh default is made here, at the next Get.
    if (!service) service = std::make_shared<DesktopRewardedAds>();
    return *service;
}

void RewardedAds::Set(std::shared_ptr<IRewardedAds> service) { Slot() = std::move(service); }

}  // namespace ok
