#pragma once
// The records of the local-notification module: a channel the system lists in its settings, and one
// scheduled notification on it.
#include <cstdint>
#include <optional>
#include <string>

#include "game/frame/DateTimeText.h"

namespace Zarn::Notifications {

class NotificationChannel {
public:
    enum class ChannelImportance : int { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

    explicit NotificationChannel(std::string id) : Id(std::move(id)) {}

    std::string Id;
    ChannelImportance Importance = ChannelImportance::Default;
    std::string DisplayName;
    std::string Description;
    bool SoundEnabled = false;
    // Empty: the system sound.
    std::string CustomSoundName;
    bool VibrationEnabled = false;

    bool DoesImportanceAllowSounds() const { return Importance > ChannelImportance::Low; }
};

class Notification {
public:
    Notification(int id, NotificationChannel channel)
        : Id(id), IdString(std::to_string(id)), Channel(std::move(channel)) {}

    int Id;
    std::string IdString;
    // Device-local time.
    std::optional<DateTimeText::LocalTime> TimeToFire;
    // 0: once.
    std::int64_t MillisToRepeat = 0;
    std::string Status;
    std::string Title;
    std::string Content;
    // Empty: the default icon.
    std::string IconName;
    bool ClearPreviousNotifications = true;
    NotificationChannel Channel;
};

}  // namespace Zarn::Notifications
