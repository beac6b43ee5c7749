#pragma once
// The process's advert service: a DesktopRewardedAds unless a test or the headless runner set one.
#include <memory>

#include "platform/IRewardedAds.h"

namespace ok {

class RewardedAds {
public:
    static IRewardedAds& Get();
    static void Set(std::shared_ptr<IRewardedAds> service);  // nullptr restores a fresh default

private:
    static std::shared_ptr<IRewardedAds>& Slot();
};

}  // namespace ok
