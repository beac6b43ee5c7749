#pragma once
// The reminders sent when the player leaves: the cookies waiting (after 12 hours, lengthened by
// the world's Lockbox minutes, then every day), the daily challenges and the free chest. Their
// delays count from the moment of leaving.
#include <array>
#include <string_view>
#include <vector>

#include "platform/LocalNotifications.h"

namespace ok {

class AwayReminders {
public:
    static constexpr std::string_view CookiesTitle = "\xF0\x9F\x9A\xA8 Your Cookies Are Waiting!";
    static constexpr std::string_view CookiesBody = "Come get 12hrs worth of cookies - don\xE2\x80\x99t lose out! \xF0\x9F\xA4\x91";
    static constexpr std::string_view ChallengesTitle = "\xF0\x9F\x8F\x86 Daily Challenges are READY";
    static constexpr std::string_view ChallengesBody = "Get today\xE2\x80\x99s rewards! \xE2\x9C\x85";
    static constexpr std::string_view ChestTitle = "\xF0\x9F\x8E\x81 FREE Chest Available!";
    static constexpr std::string_view ChestBody = "Come open it to see what's inside! \xF0\x9F\x98\x8E";
    static constexpr std::string_view ChestWaitingBody =
        "\xF0\x9F\x92\xB8 You forgot to claim your FREE Silver Chest from the Shop!";
    static constexpr std::string_view Channel = "game_channel0";

    // The reminders in the order they are sent. lockboxMinutes: the world's Lockbox value when a
    // card is owned, else 0; freeChestReady: the shop's free chest can be opened now.
    [[nodiscard]] static std::vector<LocalNotification> For(float lockboxMinutes, bool freeChestReady);
    // Cancels what is pending and sends the reminders (nothing while the scheduler has no channel).
    static void Send(LocalNotifications& scheduler, float lockboxMinutes, bool freeChestReady);
    // The game's channel, registered once.
    static void InitializeChannel(LocalNotifications& scheduler);
};

}  // namespace ok
