#include "platform/notify/DesktopNotifier.h"

#include <libnotify/notify.h>

#include <cstdlib>

namespace platform::notify {

namespace {

// Without a session bus GLib would try to start one through X11 autolaunch; a machine without one (CI, a
// headless server) simply has no notification service.
bool HasSessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address && *address;
}

}  // namespace

bool DesktopNotifier::Show(const Reminder& reminder) {
    if (!HasSessionBus()) return false;
    if (!notify_is_initted() && !notify_init("Kolvo Drive")) return false;
    NotifyNotification* note =
        notify_notification_new(reminder.title.c_str(), reminder.body.c_str(), nullptr);
    if (!note) return false;
    notify_notification_set_timeout(note, NOTIFY_EXPIRES_DEFAULT);
    GError* error = nullptr;
    const bool shown = notify_notification_show(note, &error);
    if (error) g_error_free(error);
    g_object_unref(G_OBJECT(note));
    return shown;
}

}  // namespace platform::notify
