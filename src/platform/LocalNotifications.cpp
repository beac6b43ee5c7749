/*
 * Keeps the pending reminders in memory and writes the whole list to a JSON file after each
 * change. The first Get() builds the instance, which loads that file and at once delivers what
 * fell due in the meantime; later deliveries wait for DeliverDueNow. Schedule accepts a reminder
 * only for a channel registered through Initialize, and channels are not saved, so each run must
 * register them again. The notifier and the store live in static slots outside the instance: they
 * survive Reset, and must be set before the first Get() to take part in its load and delivery.
 */
#include "platform/LocalNotifications.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"

namespace ok {

namespace {
constexpr const char* kFileName = "notifications.json";
// 315,360,000 seconds, leap days not counted. The bound also keeps the cast to whole seconds in
// Schedule in range.
constexpr double kLongestDelaySeconds = 10.0 * 365 * 24 * 3600;

// Turns 1600000000 into "2020-09-13T12:26:40Z", or gives an empty text when the time cannot be
// converted. Load does not read this text back: fire_time alone decides.
std::string UtcText(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (::gmtime_r(&t, &utc) == nullptr) return "";
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buf;
}

// A missing key or a value of another type gives the fallback, here and in the three helpers
// below, so one bad field does not cost the whole entry.
std::string Str(const nlohmann::json& j, const char* key, std::string fallback = {}) {
    auto it = j.find(key);
    return (it != j.end() && it->is_string()) ? it->get<std::string>() : fallback;
}

// 3.0 counts as a real number, not an integer, and gives the fallback; Real accepts both kinds.
std::int64_t Int(const nlohmann::json& j, const char* key, std::int64_t fallback) {
    auto it = j.find(key);
    return (it != j.end() && it->is_number_integer()) ? it->get<std::int64_t>() : fallback;
}

double Real(const nlohmann::json& j, const char* key, double fallback) {
    auto it = j.find(key);
    return (it != j.end() && it->is_number()) ? it->get<double>() : fallback;
}

bool Flag(const nlohmann::json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return (it != j.end() && it->is_boolean()) ? it->get<bool>() : fallback;
}
}  // namespace

std::unique_ptr<LocalNotifications>& LocalNotifications::Instance() {
    static std::unique_ptr<LocalNotifications> instance;
    return instance;
}

LocalNotifications& LocalNotifications::Get() {
    auto& instance = Instance();
    if (!instance) instance.reset(new LocalNotifications());
    return *instance;
}

void LocalNotifications::Reset() { Instance().reset(); }

LocalNotifications::Notifier& LocalNotifications::NotifierSlot() {
    static Notifier notifier = nullptr;
    return notifier;
}

void LocalNotifications::SetNotifier(Notifier notifier) { NotifierSlot() = notifier; }

LocalNotifications::Store& LocalNotifications::StoreSlot() {
    static Store store;
    return store;
}

void LocalNotifications::SetStore(Store store) { StoreSlot() = store; }

void LocalNotifications::DeliverDueNow() {
    std::lock_guard lock(mutex_);
    DeliverDue();
}

// Load has to come first, since DeliverDue works on the loaded list.
LocalNotifications::LocalNotifications() {
    Load();
    DeliverDue();
}

void LocalNotifications::Load() {
    const std::filesystem::path file = DataFolder::Path() / kFileName;
    const Store& store = StoreSlot();
    auto text = store.read != nullptr ? store.read(file) : ReadWholeFile(file);
    // No file simply means nothing is scheduled, so it is not logged.
    if (!text) return;
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends in the error below.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    auto list = j.is_object() ? j.find("scheduled") : j.end();
    if (!j.is_object() || list == j.end() || !list->is_array()) {
        Log::Error("Couldn't read notifications.json; no reminders are pending.");
        return;
    }
    for (auto& item : *list) {
        if (!item.is_object()) continue;
        ScheduledNotification s;
        std::int64_t id = Int(item, "id", 0);
        // The int maximum itself is refused so that the id + 1 below cannot overflow: 2147483646
        // is the largest id taken.
        if (id <= 0 || id >= std::numeric_limits<int>::max()) continue;
        s.id = static_cast<int>(id);
        s.fireTime = Int(item, "fire_time", 0);
        auto& n = s.notification;
        n.channel = Str(item, "channel", n.channel);
        n.title = Str(item, "title");
        n.text = Str(item, "text");
        n.delaySeconds = Real(item, "delay_seconds", 0.0);
        // Clamped while still 64 bits wide, so the narrowing cannot wrap: 70000 becomes 9999 and
        // -5 becomes 0.
        n.badgeNumber = static_cast<int>(std::clamp<std::int64_t>(Int(item, "badge", 1), 0, 9999));
        n.reschedule = Flag(item, "reschedule", false);
        n.smallIcon = Str(item, "small_icon", n.smallIcon);
        n.largeIcon = Str(item, "large_icon", n.largeIcon);
        // New ids continue after the highest one loaded: with 3 and 7 in the file, the next is 8.
        nextId_ = std::max(nextId_, s.id + 1);
        scheduled_.push_back(std::move(s));
    }
}

// Outside the constructor the caller must hold mutex_. The notifier runs under that lock, so it
// must not call back into this class.
void LocalNotifications::DeliverDue() {
    // Read once, so that the loop and the erase judge by the same instant; a second reading could
    // drop a reminder that was not delivered.
    std::int64_t now = LocalClock::Now().UtcSeconds();
    auto due = [now](const ScheduledNotification& s) { return s.fireTime <= now; };
    bool any = false;
    const Notifier notifier = NotifierSlot();
    for (auto& s : scheduled_) {
        if (!due(s)) continue;
        const bool shown = notifier != nullptr && notifier(s.notification);
        Log::Info(std::string(shown ? "Notification shown: " : "Notification delivered: ") + s.notification.title + " " +
                  s.notification.text);
        any = true;
    }
    if (!any) return;
    std::erase_if(scheduled_, due);
    SaveLocked();
}

void LocalNotifications::Initialize(const NotificationChannel& channel) {
    std::lock_guard lock(mutex_);
    // Registering an id again replaces its channel, which keeps ids unique in the list.
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](auto& c) { return c.id == channel.id; });
    if (it != channels_.end()) {
        *it = channel;
    } else {
        channels_.push_back(channel);
    }
}

bool LocalNotifications::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return !channels_.empty();
}

int LocalNotifications::Schedule(const LocalNotification& notification) {
    std::lock_guard lock(mutex_);
    bool known = std::any_of(channels_.begin(), channels_.end(), [&](auto& c) { return c.id == notification.channel; });
    if (!known) {
        Log::Warning("Notification not scheduled: unknown channel \"" + notification.channel + "\".");
        return 0;
    }
    // NaN is neither below zero nor above the limit, so the range tests alone would let it
    // through.
    if (!std::isfinite(notification.delaySeconds) || notification.delaySeconds < 0 ||
        notification.delaySeconds > kLongestDelaySeconds) {
        Log::Warning("Notification not scheduled: the delay must be between zero seconds and ten years.");
        return 0;
    }
    LocalTime now = LocalClock::Now();
    ScheduledNotification s;
    s.id = nextId_++;
    s.notification = notification;
    // Rounded up so that a reminder never fires before its delay is over.
    s.fireTime = now.UtcSeconds() + static_cast<std::int64_t>(std::ceil(notification.delaySeconds));
    scheduled_.push_back(std::move(s));
    // A failed write is only logged: the reminder stays pending in memory and its id is still
    // returned.
    SaveLocked();
    return scheduled_.back().id;
}

void LocalNotifications::CancelAll() {
    std::lock_guard lock(mutex_);
    scheduled_.clear();
    SaveLocked();
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() const {
    std::lock_guard lock(mutex_);
    return scheduled_;
}

// The caller holds mutex_, which is not recursive, so it must not be taken again here.
void LocalNotifications::SaveLocked() const {
    nlohmann::json list = nlohmann::json::array();
    for (auto& s : scheduled_) {
        auto& n = s.notification;
        list.push_back({{"id", s.id},
                        {"channel", n.channel},
                        {"title", n.title},
                        {"text", n.text},
                        {"delay_seconds", n.delaySeconds},
                        {"fire_time", s.fireTime},
                        {"fire_time_utc", UtcText(s.fireTime)},
                        {"badge", n.badgeNumber},
                        {"reschedule", n.reschedule},
                        {"small_icon", n.smallIcon},
                        {"large_icon", n.largeIcon}});
    }
    nlohmann::json doc{{"scheduled", std::move(list)}};
    const std::filesystem::path file = DataFolder::Path() / kFileName;
    // Invalid UTF-8 in a title or text is written as the replacement character; the default
    // handler would throw instead.
    const std::string bytes = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    const Store& store = StoreSlot();
    std::string error;
    const bool saved = store.save != nullptr ? store.save(file, bytes, &error) : WriteFileAtomic(file, bytes, &error);
    if (!saved) Log::Error("Couldn't save notifications.json: " + error);
}

}  // namespace ok
