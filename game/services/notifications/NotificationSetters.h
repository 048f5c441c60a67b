#pragma once
// Where the notification module hands its calls: the device's notification service (here the desktop's
// reminder list) or nowhere.
#include <string>
#include <vector>

#include "game/services/notifications/Notification.h"

namespace Zarn::Notifications::Internal {

class INotificationSetter {
public:
    virtual ~INotificationSetter() = default;
    virtual void Init(bool logsEnabled) = 0;
    virtual int GetCurrentStartNotifId() = 0;
    virtual std::string GetCurrentStartNotifIdString() = 0;
    virtual void InitChannels(const std::vector<NotificationChannel>& channels) = 0;
    virtual void SetNotification(const Notification& notification) = 0;
    virtual void Remove(const std::vector<int>& ids) = 0;
    virtual void RemoveAll(bool clearExisting) = 0;
    virtual void SetTileNotificationWP8(const std::string& id, DateTimeText::LocalTime dateTime) = 0;
};

// Schedules into the desktop's reminder list (platform::notify), which shows them while the game runs.
class NotificationSetterDesktop : public INotificationSetter {
public:
    void Init(bool logsEnabled) override { logsEnabled_ = logsEnabled; }
    int GetCurrentStartNotifId() override;
    std::string GetCurrentStartNotifIdString() override { return std::to_string(GetCurrentStartNotifId()); }
    void InitChannels(const std::vector<NotificationChannel>& channels) override;
    void SetNotification(const Notification& notification) override;
    void Remove(const std::vector<int>& ids) override;
    void RemoveAll(bool clearExisting) override;
    void SetTileNotificationWP8(const std::string&, DateTimeText::LocalTime) override {}

    // A device-local time as milliseconds since the epoch, by the zone's rules for that date.
    static std::int64_t GetMillisFromDate(DateTimeText::LocalTime date);

private:
    bool logsEnabled_ = false;
};

class NotificationSetterNull : public INotificationSetter {
public:
    void Init(bool) override {}
    int GetCurrentStartNotifId() override { return 0; }
    std::string GetCurrentStartNotifIdString() override { return "0"; }
    void InitChannels(const std::vector<NotificationChannel>&) override {}
    void SetNotification(const Notification&) override {}
    void Remove(const std::vector<int>&) override {}
    void RemoveAll(bool) override {}
    void SetTileNotificationWP8(const std::string&, DateTimeText::LocalTime) override {}
};

}  // namespace Zarn::Notifications::Internal
