#pragma once
// Local reminder notifications. "notifications.json" in the data folder lists what is scheduled and
// when it fires. Reminders whose time has passed (when the store is next opened, or while the game
// waits in the background) are shown by the desktop's notifier where one is installed, else only
// logged as delivered, and dropped, as a phone would have shown them.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ok {

struct NotificationChannel {
    std::string id;  // "game_channel0"
    std::string name;
    std::string description;
};

struct LocalNotification {
    std::string channel = "game_channel0";
    std::string title;
    std::string text;
    double delaySeconds = 0;  // counted from the local clock when it is scheduled
    int badgeNumber = 1;
    bool reschedule = false;  // repeat after delivery
    std::string smallIcon = "small_icon";
    std::string largeIcon = "large_icon";
};

struct ScheduledNotification {
    int id = 0;
    LocalNotification notification;
    std::int64_t fireTime = 0;  // seconds since 1970-01-01 UTC
};

class LocalNotifications {
public:
    static LocalNotifications& Get();
    static void Reset();  // tests: the next Get() reads the data folder afresh

    // Registers the channel; the scheduler counts as initialised once a channel exists.
    void Initialize(const NotificationChannel& channel);
    bool IsInitialized() const;

    // Returns the notification's id, or 0 when it was refused (unknown channel, negative delay).
    int Schedule(const LocalNotification& notification);
    void CancelAll();
    std::vector<ScheduledNotification> Scheduled() const;
    // Shows (or logs) and drops the reminders whose time has come.
    void DeliverDueNow();

    // What shows a reminder on the screen; false (or none set) when it could not be shown.
    using Notifier = bool (*)(const LocalNotification& notification);
    static void SetNotifier(Notifier notifier);

    // Where the list is kept: its file, written at once, unless the program hands its saves to a
    // writer thread (which then also answers for what it has not written yet). Both or neither.
    struct Store {
        bool (*save)(const std::filesystem::path& file, std::string_view bytes, std::string* error) = nullptr;
        std::optional<std::string> (*read)(const std::filesystem::path& file) = nullptr;
    };
    static void SetStore(Store store);

private:
    LocalNotifications();
    void Load();
    void DeliverDue();
    void SaveLocked() const;

    mutable std::mutex mutex_;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    int nextId_ = 1;

    static std::unique_ptr<LocalNotifications>& Instance();
    static Notifier& NotifierSlot();
    static Store& StoreSlot();
};

}  // namespace ok
