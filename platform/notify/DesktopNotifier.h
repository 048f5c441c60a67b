#pragma once
// Shows a reminder through the desktop's notification service (libnotify over D-Bus). Without a session bus,
// or when the service does not answer, it reports false and the caller logs the reminder instead.
#include "platform/notify/Reminders.h"

namespace platform::notify {

class DesktopNotifier {
public:
    static bool Show(const Reminder& reminder);
};

}  // namespace platform::notify
