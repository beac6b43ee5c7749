#pragma once
// Shows a reminder on the desktop through the system's notification tool ("notify-send"), where
// one is installed. The title and text go to it as arguments of their own, never through a shell.
#include <string>

#include "platform/LocalNotifications.h"

namespace ok {

class DesktopNotifier {
public:
    // Whether the tool is on the PATH.
    [[nodiscard]] static bool Available();
    // True when the tool was started for the reminder.
    static bool Show(const LocalNotification& notification);
};

}  // namespace ok
