#pragma once
// The base of a game's notification schedule: the derived class T declares its channels; the base forwards
// scheduling and cancelling to the device's notification service.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/services/notifications/NotificationSetters.h"

namespace Zarn::Notifications {

template <class T>
class NotificationsBase : public engine::Component {
public:
    std::unique_ptr<Internal::INotificationSetter> notifSetter =
        std::make_unique<Internal::NotificationSetterDesktop>();
    std::vector<NotificationChannel> channels;

    // The derived class calls it once when it starts.
    void InitInternal(bool enableLogs) {
        notifSetter->Init(enableLogs);
        InitChannels();
        notifSetter->InitChannels(channels);
    }
    const NotificationChannel* GetChannel(const std::string& id) const {
        for (const NotificationChannel& c : channels)
            if (c.Id == id) return &c;
        return nullptr;
    }
    void SetNotification(const Notification& notification) { notifSetter->SetNotification(notification); }
    void Remove(const std::vector<int>& ids) { notifSetter->Remove(ids); }
    void RemoveAll(bool clearExisting) { notifSetter->RemoveAll(clearExisting); }
    void SetTileNotificationWP8(const std::string& id, DateTimeText::LocalTime dateTime) {
        notifSetter->SetTileNotificationWP8(id, dateTime);
    }
    int GetCurrentStartNotifId() { return notifSetter->GetCurrentStartNotifId(); }
    std::string GetCurrentStartNotifIdString() { return std::to_string(GetCurrentStartNotifId()); }
    std::string GetTag() const { return "[" + GetObject().Name() + "] "; }

protected:
    virtual void InitChannels() = 0;
};

}  // namespace Zarn::Notifications
