/*
 * Stores the push options and logs how they are set; neither Initialize nor NotificationOpened
 * does more than that. Get() creates the single instance on demand, and after Reset it builds a
 * new one.
 */
#include "platform/PushNotifications.h"

#include "platform/Log.h"

namespace ok {

std::unique_ptr<PushNotifications>& PushNotifications::Instance() {
    static std::unique_ptr<PushNotifications> instance;
    return instance;
}

PushNotifications& PushNotifications::Get() {
    auto& instance = Instance();
    if (!instance) instance.reset(new PushNotifications());
    return *instance;
}

void PushNotifications::Reset() { Instance().reset(); }

void PushNotifications::Initialize(const PushOptions& options) {
    options_ = options;
    initialized_ = true;
    // The id itself stays out of the log: it identifies the deployment.
    Log::Info(std::string("Push notifications set up (") + (options.appId.empty() ? "no app id" : "app id set") +
              ", permission prompt " + (options.autoPromptPermission ? "automatic" : "off") + ", in-app links " +
              (options.inAppLaunchUrls ? "on" : "off") + ", shown while playing " +
              (options.showWhileInFront ? "as notifications" : "not at all") + "); the desktop build receives none.");
}

// Needs no prior Initialize, since it only writes a fixed line.
void PushNotifications::NotificationOpened() { Log::Info("handle notification opened!"); }

}  // namespace ok
