#pragma once
// A developer's screen for trying the notification module by hand: a grid of buttons that schedule and
// cancel example notifications on each channel. Only the --dev-notifications flag opens it; the game's
// scenes never hold it, because it clears every scheduled reminder when it opens.
#include <string>

#include "game/services/notifications/NotificationsBase.h"

class NotificationsExample : public Zarn::Notifications::NotificationsBase<NotificationsExample> {
public:
    static constexpr const char* WindowTitle = "Notifications test";

    int targetHour = 17;
    bool nativeLogsEnabled = true;

    void SetExampleNotif(int id, const std::string& channelId, const std::string& exampleSuffix,
                         DateTimeText::LocalTime time, std::int64_t millisToRepeat = 0,
                         const std::string& icon = "");
    void CreateNotificationNextWeekday(int id, int day, int hour, bool repeating);
    static DateTimeText::LocalTime NearestWeekday(int day, int hour);

protected:
    void Awake() override;
    void Update() override;
    void InitChannels() override;
};
