/*
 * Builds the full list of notifications for one absence and hands it to the scheduler in place of
 * whatever was pending. The list depends only on its two inputs, so it can be examined without a
 * scheduler. The channel has to be initialized before anything is sent, since sending does nothing
 * until then.
 */
#include "battle/away/AwayReminders.h"

#include <cmath>

namespace ok {
namespace {

constexpr double kHour = 3600.0;

LocalNotification Reminder(std::string_view title, std::string_view body, double delaySeconds) {
    LocalNotification n;
    n.channel = std::string(AwayReminders::Channel);
    n.title = std::string(title);
    n.text = std::string(body);
    n.delaySeconds = delaySeconds;
    return n;
}

}  // namespace

std::vector<LocalNotification> AwayReminders::For(float lockboxMinutes, bool freeChestReady) {
    // Lockbox minutes are rounded to whole minutes, then turned into seconds: 90 gives 5400,
    // moving the first cookie reminder from 12 to 13.5 hours. NaN, infinite, zero and negative
    // values add nothing.
    const double extra = std::isfinite(lockboxMinutes) && lockboxMinutes > 0.0f ? std::round(lockboxMinutes) * 60.0 : 0.0;
    std::vector<LocalNotification> out{
        Reminder(CookiesTitle, CookiesBody, 12 * kHour + extra),
        Reminder(CookiesTitle, CookiesBody, 36 * kHour),
        Reminder(CookiesTitle, CookiesBody, 60 * kHour),
        Reminder(CookiesTitle, CookiesBody, 84 * kHour),
        Reminder(ChallengesTitle, ChallengesBody, 24 * kHour),
        Reminder(ChallengesTitle, ChallengesBody, 48 * kHour),
    };
    // Exactly one chest reminder is added, so the list has seven entries: after a minute if a
    // chest is waiting now, otherwise after a day.
    out.push_back(freeChestReady ? Reminder("", ChestWaitingBody, 60.0) : Reminder(ChestTitle, ChestBody, 24 * kHour));
    return out;
}

void AwayReminders::Send(LocalNotifications& scheduler, float lockboxMinutes, bool freeChestReady) {
    if (!scheduler.IsInitialized()) return;
    // The old set goes first, or each departure would add seven more reminders to those still
    // pending.
    scheduler.CancelAll();
    for (const LocalNotification& n : For(lockboxMinutes, freeChestReady)) scheduler.Schedule(n);
}

void AwayReminders::InitializeChannel(LocalNotifications& scheduler) {
    if (scheduler.IsInitialized()) return;
    scheduler.Initialize({std::string(Channel), "Oven Keep", "Reminders while you are away"});
}

}  // namespace ok
