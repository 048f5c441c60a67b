/*
 * Translates the module's channels and notifications into the platform's reminder records and
 * passes them to the current reminder list. Local fire times become epoch milliseconds on the way.
 * The list itself holds the schedule; the setter keeps just its logging flag.
 */
#include "game/services/notifications/NotificationSetters.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "platform/notify/Reminders.h"

namespace Zarn::Notifications::Internal {

namespace {

using namespace std::chrono;

platform::notify::Reminders& Reminders() {
    return platform::notify::Reminders::Current();
}

}  // namespace

std::int64_t NotificationSetterDesktop::GetMillisFromDate(DateTimeText::LocalTime date) {
    // The offset of the date itself, not of today: a reminder set in summer for a winter evening fires at
    // that evening's local time. Asked twice, so a date just across a change of offset settles on its own.
    const sys_seconds guess{date.time_since_epoch() - engine::WallClock::UtcOffset()};
    // With +2 h in summer and +1 h in winter, 18:00 on a winter date asked in summer is first
    // guessed as 16:00 UTC. Both lookups then answer +1 h, giving 17:00 UTC.
    const seconds first = engine::WallClock::UtcOffsetAt(guess);
    const seconds offset = engine::WallClock::UtcOffsetAt(sys_seconds{date.time_since_epoch() - first});
    return duration_cast<milliseconds>(date.time_since_epoch() - offset).count();
}

// One above the highest listed id, or 0 for an empty list: ids 3 and 7 give 8.
int NotificationSetterDesktop::GetCurrentStartNotifId() {
    int highest = 0;
    for (const auto& r : Reminders().List())
        highest = std::max(highest, r.id + 1);
    return highest;
}

void NotificationSetterDesktop::InitChannels(const std::vector<NotificationChannel>& channels) {
    for (const NotificationChannel& c : channels) {
        platform::notify::Channel channel;
        channel.id = c.Id;
        channel.name = c.DisplayName;
        channel.description = c.Description;
        channel.importance = static_cast<int>(c.Importance);
        channel.sound = c.SoundEnabled;
        channel.customSound = c.CustomSoundName;
        channel.vibrate = c.VibrationEnabled;
        Reminders().CreateChannel(channel);
    }
}

void NotificationSetterDesktop::SetNotification(const Notification& n) {
    // Without a fire time there is nothing to schedule, so the notification is dropped silently.
    if (!n.TimeToFire) return;
    platform::notify::Reminder r;
    r.id = n.Id;
    r.channel = n.Channel.Id;
    r.dueMillis = GetMillisFromDate(*n.TimeToFire);
    r.repeatMillis = n.MillisToRepeat;
    r.status = n.Status;
    r.title = n.Title;
    r.body = n.Content;
    r.vibrate = n.Channel.VibrationEnabled;
    // The channel must have sound on and rank above Low: Default (3) passes, Low (2) stays silent.
    r.sound = n.Channel.SoundEnabled && n.Channel.DoesImportanceAllowSounds();
    Reminders().Schedule(r);
    if (logsEnabled_)
        engine::Log::Info("[Notifications] scheduled " + n.IdString + " for " +
                          DateTimeText::Format(*n.TimeToFire));
}

void NotificationSetterDesktop::Remove(const std::vector<int>& ids) {
    for (int id : ids)
        Reminders().Cancel(id);
}

void NotificationSetterDesktop::RemoveAll(bool) {
    Reminders().CancelAll();
}

}  // namespace Zarn::Notifications::Internal
