/*
 * Runs the game's reminder schedule from start to destruction. Start must come first: it registers
 * the channels that CreateNotification looks up, clears three old reminders, prunes the stored
 * list and subscribes to fuel changes. Each fuel change then recomputes when the tank will be full
 * and schedules a reminder, while Update delivers what is due. OnDestroy ends the subscription and
 * gives up the shared instance pointer.
 */
#include "game/services/notifications/Notifications.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "game/frame/Global.h"
#include "platform/notify/Reminders.h"
#include "platform/prefs/Prefs.h"

// Set in Start and cleared in OnDestroy; static code must check it for null before use.
Notifications* Notifications::instance = nullptr;

namespace {

using namespace std::chrono;
using Zarn::Notifications::Notification;
using Zarn::Notifications::NotificationChannel;
using Importance = NotificationChannel::ChannelImportance;

constexpr const char* kPrefsKey = "_NotificationsBase";

// Mind the order of the two flags, vibration before sound: the basic channel's true, false means
// it vibrates without sound.
NotificationChannel MakeChannel(const char* id, const char* name, const char* description,
                                Importance importance, bool vibration, bool sound, const char* customSound) {
    NotificationChannel channel(id);
    channel.DisplayName = name;
    channel.Description = description;
    channel.Importance = importance;
    channel.VibrationEnabled = vibration;
    channel.SoundEnabled = sound;
    channel.CustomSoundName = customSound;
    return channel;
}

}  // namespace

NotificationsPrefs NotificationsPrefs::FromJson(const std::string& text) {
    NotificationsPrefs prefs;
    if (text.empty()) return prefs;
    // With exceptions turned off, malformed text gives a discarded value, which fails the
    // is_object test below and so reads as an empty list.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object() || !document.contains("notifications") || !document["notifications"].is_array())
        return prefs;
    for (const nlohmann::json& entry : document["notifications"]) {
        // A missing field falls back to null and fails its type test. One bad entry discards the
        // whole list, including entries already read.
        if (!entry.is_object() || !entry.value("id", nlohmann::json()).is_number_integer() ||
            !entry.value("iap_id", nlohmann::json()).is_string() ||
            !entry.value("date", nlohmann::json()).is_string())
            return NotificationsPrefs{};
        const auto date = DateTimeText::TryParse(entry["date"].get<std::string>());
        if (!date) return NotificationsPrefs{};
        prefs.notifications.push_back(
            NotifPrefs{entry["id"].get<int>(), entry["iap_id"].get<std::string>(), *date});
    }
    return prefs;
}

std::string NotificationsPrefs::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const NotifPrefs& n : notifications)
        list.push_back({{"id", n.id}, {"iap_id", n.iap_id}, {"date", DateTimeText::Format(n.date)}});
    return nlohmann::json{{"notifications", list}}.dump();
}

void Notifications::Start() {
    engine::DontDestroyOnLoad(GetObject());
    instance = this;
    InitInternal(nativeLogsEnabled);
    // Clears what an earlier run may have left under these three ids; reminders under the other
    // ids stay scheduled.
    Remove({WeeklyResetId, StarterPackEndId, UnusedId});
    platform::Prefs& prefs = platform::Prefs::Current();
    notificationsPrefs = NotificationsPrefs::FromJson(prefs.GetString(kPrefsKey, ""));
    const DateTimeText::LocalTime now = DateTimeText::Now();
    // Entries dated before now are dropped and the shortened list is written back at each start;
    // one dated exactly now stays.
    std::erase_if(notificationsPrefs.notifications, [now](const NotifPrefs& n) { return n.date < now; });
    prefs.SetString(kPrefsKey, notificationsPrefs.ToJson());
    // The handler goes through instance instead of capturing this, so it does nothing once the
    // pointer is cleared.
    gasSubscription_ = Global::eGasSet.Subscribe([] {
        if (instance) instance->SetRefilledGasNotification();
    });
}

void Notifications::Update() {
    // Milliseconds since the epoch, the same scale as the dueMillis a reminder is scheduled with.
    const auto now = duration_cast<milliseconds>(engine::WallClock::Now().time_since_epoch()).count();
    platform::notify::Reminders::Current().DeliverDue(now);
}

void Notifications::OnDestroy() {
    if (gasSubscription_) Global::eGasSet.Unsubscribe(gasSubscription_);
    // Another object may have taken over the pointer since; destroying this one must not clear
    // that.
    if (instance == this) instance = nullptr;
}

void Notifications::InitChannels() {
    // Emptied first, so a repeated call does not list the channels twice.
    channels.clear();
    channels.push_back(MakeChannel(HighChannelId, "High importance notifications",
                                   "Only high importance notifs", Importance::High, true, true,
                                   "custom_sound"));
    channels.push_back(MakeChannel(DefaultChannelId, "Basic notifications", "All of the notifications",
                                   Importance::Default, true, false, ""));
    channels.push_back(MakeChannel(LowChannelId, "Low importance notifications", "Only low importance notifs",
                                   Importance::Low, false, false, ""));
    channels.push_back(MakeChannel(SuperLowChannelId, "Super low importance notifications",
                                   "Only super low importance notifs", Importance::Low, false, false, ""));
    channels.push_back(MakeChannel(NoneChannelId, "The lowest importance notifications",
                                   "Only the lowest importance notifs", Importance::None, false, false, ""));
}

void Notifications::CreateNotification(DateTimeText::LocalTime time, const std::string& message, int id) {
    CreateNotification(time, defaultTitle, message, id);
}

void Notifications::CreateNotification(DateTimeText::LocalTime time, const std::string& title,
                                       const std::string& message, int id) {
    const NotificationChannel* channel = GetChannel(DefaultChannelId);
    // Before InitInternal has filled the channels the lookup finds nothing, and no reminder is
    // set.
    if (!channel) return;
    Notification notification(id, *channel);
    notification.TimeToFire = time;
    notification.MillisToRepeat = 0;
    notification.Status = title;
    notification.Title = title;
    notification.Content = message;
    notification.ClearPreviousNotifications = false;
    SetNotification(notification);
}

DateTimeText::LocalTime Notifications::NearestDay(int dayOfWeek, int hour, seconds offset) {
    const DateTimeText::LocalTime now = DateTimeText::Now();
    const local_days today = floor<days>(now);
    const int todayIndex = static_cast<int>(weekday{today}.c_encoding());
    // The second modulo keeps the result in 0 to 6 when the difference is negative: Monday (1)
    // asked on a Friday (5) gives -4, then 3 days ahead. Today's own weekday gives 0, so the time
    // returned may already have passed.
    const int ahead = ((dayOfWeek - todayIndex) % 7 + 7) % 7;
    return DateTimeText::LocalTime{today + days{ahead}} + hours{hour} + offset;
}

DateTimeText::LocalTime Notifications::CreateNotificationNextWeekday(int day, int hour, seconds offset,
                                                                     const std::string& message, int id) {
    DateTimeText::LocalTime fire = NearestDay(day, hour, offset);
    // This also catches a time already past, where the difference is negative. On a Monday at
    // 15:00, Monday 18:00 is 3 hours away and moves to the following week.
    if (fire - DateTimeText::Now() < hours{4}) fire += days{7};
    CreateNotification(fire, defaultTitle, message, id);
    return fire;
}

void Notifications::RemoveNotification(int id) {
    // Recorded whether or not a reminder with this id exists.
    cancelledIds.push_back(id);
    if (instance)
        instance->Remove({id});
    else
        platform::notify::Reminders::Current().Cancel(id);
}

std::optional<DateTimeText::LocalTime> Notifications::FuelFullTime(int currentFuel, int maxFuel,
                                                                   int minutesPerUnit,
                                                                   const std::string& lastRefillTime) {
    if (currentFuel >= maxFuel) return std::nullopt;
    // Widened before subtracting, so extreme int values cannot overflow.
    const long long missing = static_cast<long long>(maxFuel) - currentFuel;
    // A zero or negative period counts as 0: the result is then now, and the modulo below is
    // skipped, which would otherwise divide by zero.
    const long long period = minutesPerUnit > 0 ? minutesPerUnit : 0;
    long long wait = period * missing;
    const DateTimeText::LocalTime now = DateTimeText::Now();
    if (!lastRefillTime.empty() && period > 0) {
        // The unit in progress is part-way done: the minutes since the last tick, whole periods aside.
        const DateTimeText::LocalTime last = DateTimeText::Parse(lastRefillTime);
        // A last tick in the future, as after the clock is set back, counts as no time elapsed.
        const long long elapsed = last <= now ? duration_cast<minutes>(now - last).count() : 0;
        // With 2 of 5 units and 10 minutes each, the wait is 30 minutes. A tick 4 minutes ago
        // makes it 26, and so does one 24 minutes ago, since 24 % 10 is 4.
        wait -= elapsed % period;
    }
    return now + minutes{wait};
}

void Notifications::SetRefilledGasNotification() {
    const auto fire = FuelFullTime(Global::CurrentFuel(), Global::MaxGasSize(), Global::TimeToRefill(),
                                   platform::Prefs::Current().GetString("lastRefillTime", ""));
    if (!fire) return;
    const long long hour = hh_mm_ss{*fire - floor<days>(*fire)}.hours().count();
    // Whole hours are compared, so 6:00 through 22:59 is accepted; a tank that fills at night sets
    // no reminder.
    if (hour < 6 || hour > 22) return;
    CreateNotification(*fire, defaultTitle, FuelFullText, FuelFullId);
}

const engine::MethodTable& Notifications::Methods() const {
    static const auto table = engine::MethodTable::Of<Notifications>({
        {"SetRefilledGasNotification", &Notifications::SetRefilledGasNotification},
    });
    return table;
}
