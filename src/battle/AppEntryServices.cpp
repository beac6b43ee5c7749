/*
 * Raises the flag that Battle::ProcessAppUpdatePopup lowers again when it shows its panel, and
 * sets up the push service.
 */
#include "battle/AppEntryServices.h"

#include "battle/Battle.h"
#include "meta/EventManager.h"
#include "platform/AppSettings.h"
#include "platform/PushNotifications.h"

namespace ok {

void AppEntryServices::OnEnterTheApp() {
    Battle::showAppUpdatePanel() = true;
    EventManager::Get().LoadEventsFromCloud();
}

void AppEntryServices::SetUpPushNotifications() {
    PushNotifications& push = PushNotifications::Get();
    // Battle::Init calls this for every battle, so once the service is initialized later calls
    // leave its options alone.
    if (push.IsInitialized()) return;
    PushOptions options;
    options.appId = AppSettings::Get().pushAppId;
    options.autoPromptPermission = false;
    options.inAppLaunchUrls = false;
    options.showWhileInFront = true;
    push.Initialize(options);
}

}  // namespace ok
