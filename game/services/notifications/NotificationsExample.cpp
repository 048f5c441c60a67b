/*
 * Draws a developer screen whose buttons schedule and remove sample notifications. Awake registers
 * the channels, which has to happen before a sample can find its channel by id. Update then
 * redraws the buttons and acts on those pressed, building samples through one shared helper that
 * hands them to the base class.
 */
#include "game/services/notifications/NotificationsExample.h"

#include "engine/ui/ImmediateUi.h"
#include "game/services/notifications/GUIGrid.h"
#include "game/services/notifications/Notifications.h"

namespace {

using namespace std::chrono;

constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

}  // namespace

void NotificationsExample::Awake() {
    InitInternal(nativeLogsEnabled);
    // Cancels the entire reminder list, including reminders that the game's own schedule has set.
    RemoveAll(true);
}

void NotificationsExample::InitChannels() {
    channels = Notifications::GameChannels();
}

void NotificationsExample::SetExampleNotif(int id, const std::string& channelId,
                                           const std::string& exampleSuffix, DateTimeText::LocalTime time,
                                           std::int64_t millisToRepeat, const std::string& icon) {
    const auto* channel = GetChannel(channelId);
    // An unknown channel id makes the call do nothing.
    if (!channel) return;
    Zarn::Notifications::Notification n(id, *channel);
    n.Status = "example_status" + exampleSuffix;
    n.Title = "example_title" + exampleSuffix;
    n.Content = "example_content" + exampleSuffix;
    n.IconName = icon;
    n.TimeToFire = time;
    n.MillisToRepeat = millisToRepeat;
    n.ClearPreviousNotifications = false;
    SetNotification(n);
}

DateTimeText::LocalTime NotificationsExample::NearestWeekday(int day, int hour) {
    const local_days today = floor<days>(DateTimeText::Now());
    // Days ahead, kept within 0 to 6: Sunday (0) asked on a Wednesday (3) gives -3, then 4. Today
    // counts as 0 even when the hour has passed.
    const int ahead = ((day - static_cast<int>(weekday{today}.c_encoding())) % 7 + 7) % 7;
    return DateTimeText::LocalTime{today + days{ahead}} + hours{hour};
}

void NotificationsExample::CreateNotificationNextWeekday(int id, int day, int hour, bool repeating) {
    DateTimeText::LocalTime fire = NearestWeekday(day, hour);
    if (fire - DateTimeText::Now() < hours{4}) fire += days{7};
    // The weekday name becomes the suffix, as in example_title_Friday. The day must not be
    // negative, because day % 7 is used as an array index.
    SetExampleNotif(id, Notifications::DefaultChannelId, std::string("_") + kWeekdays[day % 7], fire,
                    repeating ? 604800000 : 0);
}

void NotificationsExample::Update() {
    engine::ImmediateUi& ui = engine::ImmediateUi::Current();
    ui.Begin(WindowTitle);
    // Worked out anew at each update, so a sample is due two seconds after its button is pressed.
    const auto soon = DateTimeText::Now() + seconds{2};
    GUIGrid::Button(0, 1, "Get notif\n id");
    GUIGrid::Button(1, 1, "Get notif\n id str");
    // The last argument repeats it every 60,000 ms, one minute. Id 2 is also used by the
    // high-importance button, so both act on the same reminder id.
    if (GUIGrid::Button(2, 1, "Set repeat\nnotif")) SetExampleNotif(2, "basic", "", soon, 60000);
    if (GUIGrid::Button(3, 1, "Set normal\nnotif")) SetExampleNotif(3, "basic", "", soon);
    if (GUIGrid::Button(4, 1, "Remove \nnotifs\n1,2")) Remove({1, 2});
    if (GUIGrid::Button(5, 1, "Remove \nall\nnotifs")) RemoveAll(true);
    if (GUIGrid::Button(0, 2, "Set high\n(urgent)\n notif"))
        SetExampleNotif(2, "high_importance", "urgent", soon);
    if (GUIGrid::Button(1, 2, "Set normal\n(high)\n notif")) SetExampleNotif(3, "basic", "high", soon);
    if (GUIGrid::Button(2, 2, "Set low\n(medium)\n notif"))
        SetExampleNotif(1, "low_importance", "medium", soon);
    if (GUIGrid::Button(3, 2, "Set min\n(low)\n notif")) SetExampleNotif(4, "s_low_importance", "low", soon);
    if (GUIGrid::Button(4, 2, "Set none\n(off)\n notif")) SetExampleNotif(4, "none_importance", "off", soon);
    if (GUIGrid::Button(0, 3, "Set next\nday notif")) {
        // Wednesday, Friday, Saturday and Sunday, taking ids 10 to 13 in that order, apart from
        // the ids of the other buttons.
        const int days[] = {3, 5, 6, 0};
        for (int i = 0; i < 4; ++i)
            CreateNotificationNextWeekday(10 + i, days[i], targetHour, false);
    }
    ui.End();
}
