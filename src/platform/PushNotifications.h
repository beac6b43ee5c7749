#pragma once
// The push-notification service. The desktop build has no push channel: set-up only records the
// options and says so in the log, and nothing ever arrives.
#include <memory>
#include <string>

namespace ok {

struct PushOptions {
    std::string appId;                 // the service's application id, a deployment setting
    bool autoPromptPermission = false; // ask for permission only when the game decides to
    bool inAppLaunchUrls = false;      // links in a notification open outside the game
    bool showWhileInFront = true;      // arriving while playing: shown as an ordinary notification
};

class PushNotifications {
public:
    static PushNotifications& Get();
    static void Reset();

    void Initialize(const PushOptions& options);
    bool IsInitialized() const { return initialized_; }
    const PushOptions& Options() const { return options_; }
    // The player opened a notification.
    void NotificationOpened();

private:
    PushNotifications() = default;
    PushOptions options_;
    bool initialized_ = false;

    static std::unique_ptr<PushNotifications>& Instance();
};

}  // namespace ok
