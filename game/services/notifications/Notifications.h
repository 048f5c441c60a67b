#pragma once
// The game's local-notification schedule: five channels, and the reminders other parts of the game set and
// cancel by id (weekly reset, end of an offer, full fuel tank, daily race). Every reminder goes on the
// "basic" channel with the game's title. Created by the loader, kept across scene changes; it also shows
// due reminders while the game runs.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "game/frame/DateTimeText.h"
#include "game/services/notifications/NotificationsBase.h"

// The bookkeeping list kept under "_NotificationsBase" (nothing in the game adds to it).
struct NotifPrefs {
    int id = 0;
    std::string iap_id;
    DateTimeText::LocalTime date{};
};
struct NotificationsPrefs {
    std::vector<NotifPrefs> notifications;

    // A value that is not this list reads as an empty one.
    static NotificationsPrefs FromJson(const std::string& text);
    std::string ToJson() const;
};

class Notifications : public Zarn::Notifications::NotificationsBase<Notifications> {
public:
    static constexpr int WeeklyResetId = 0;
    static constexpr int StarterPackEndId = 1;
    static constexpr int UnusedId = 2;
    // The weekly reset again, set when the app goes to the background.
    static constexpr int WeeklyResetOnPauseId = 3;
    static constexpr int DailyRaceId = 4;
    // Kept apart from the starter-pack reminder, so that filling the tank does not cancel the pack's
    // reminder and a pack does not replace the tank's.
    static constexpr int FuelFullId = 5;

    static constexpr const char* HighChannelId = "high_importance";
    static constexpr const char* DefaultChannelId = "basic";
    static constexpr const char* LowChannelId = "low_importance";
    static constexpr const char* SuperLowChannelId = "s_low_importance";
    static constexpr const char* NoneChannelId = "none_importance";
    static constexpr const char* FuelFullText = "notyfikacja paliwa";

    static Notifications* instance;
    static inline std::string defaultTitle = "Kolvo Drive";

    NotificationsPrefs notificationsPrefs;
    bool nativeLogsEnabled = true;

    void CreateNotification(DateTimeText::LocalTime time, const std::string& message, int id);
    void CreateNotification(DateTimeText::LocalTime time, const std::string& title,
                            const std::string& message, int id);
    // The next `day` (Sunday = 0) at hour:00 plus `offset`, a week later when that is under 4 hours away.
    DateTimeText::LocalTime CreateNotificationNextWeekday(int day, int hour, std::chrono::seconds offset,
                                                          const std::string& message, int id);
    static DateTimeText::LocalTime NearestDay(int dayOfWeek, int hour, std::chrono::seconds offset);
    // Works without an instance too: the reminder list outlives the schedule.
    static void RemoveNotification(int id);
    void SetRefilledGasNotification();
    // When the tank is full again, counted from the last refill tick; none when the tank is full.
    static std::optional<DateTimeText::LocalTime> FuelFullTime(int currentFuel, int maxFuel,
                                                               int minutesPerUnit,
                                                               const std::string& lastRefillTime);

    // Ids cancelled so far in this run, oldest first.
    static const std::vector<int>& CancelledIds() { return cancelledIds; }
    static void ResetForTests() { cancelledIds.clear(); }

    const engine::MethodTable& Methods() const override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void InitChannels() override;

private:
    static inline std::vector<int> cancelledIds;
    const void* gasSubscription_ = nullptr;
};
