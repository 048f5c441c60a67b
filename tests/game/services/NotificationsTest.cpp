/*
 * Checks when the game's reminders fire and which ones are scheduled or cleared. The tests fix the
 * clock, start the schedule component for one frame and compare the times it computes with the
 * platform's reminder list, which holds due times as UTC milliseconds. Times are written as local
 * text, so the zone offset matters wherever the two meet.
 */
#include "ServicesRig.h"
#include "game/frame/DateTimeText.h"
#include "game/services/notifications/Notifications.h"

namespace servicestest {
namespace {

using platform::notify::Reminders;

class NotificationsTest : public ServicesRig {
protected:
    Notifications& Start() {
        Notifications& schedule = engine->CreateObject("Notifications").AddComponent<Notifications>();
        Frames(1);
        return schedule;
    }
    static std::int64_t Millis(const char* localText) {
        // The text is taken as UTC here, which matches local time only while the zone offset is
        // zero.
        return duration_cast<milliseconds>(DateTimeText::Parse(localText).time_since_epoch()).count();
    }
    void At(const char* localText) {
        engine::WallClock::SetFixed(sys_seconds{DateTimeText::Parse(localText).time_since_epoch()});
    }
};

TEST_F(NotificationsTest, TheWeeklyResetReminderGoesToTheNextSundayAtLeastFourHoursAhead) {
    Notifications& schedule = Start();
    struct Case {
        const char* now;
        const char* expected;
    } cases[] = {
        {"2026-12-27 10:00:00", "2027-01-03 00:00:00"},  // a Sunday morning: today's midnight is past
        {"2026-12-26 22:00:00", "2027-01-03 00:00:00"},  // two hours before: the Sunday after
        {"2026-12-23 12:00:00", "2026-12-27 00:00:00"},
    };
    for (const Case& c : cases) {
        At(c.now);
        // Weekday 0 is Sunday. On Saturday at 22:00 the coming midnight is two hours away, less
        // than the required four, so the reminder moves on a week; from Wednesday noon it is days
        // ahead and is taken.
        const auto fire =
            schedule.CreateNotificationNextWeekday(0, 0, seconds{0}, "text", Notifications::WeeklyResetId);
        EXPECT_EQ(DateTimeText::Format(fire), c.expected) << c.now;
    }
    ASSERT_EQ(Reminders::Current().List().size(), 1u) << "the same id replaces its reminder";
    EXPECT_EQ(Reminders::Current().List()[0].channel, "basic");
    // The three calls share one id, so the list holds only the result of the last case.
    EXPECT_EQ(Reminders::Current().List()[0].dueMillis, Millis("2026-12-27 00:00:00"));
}

TEST_F(NotificationsTest, FireTimesFollowTheDeviceZoneOfTheirDate) {
    engine::WallClock::SetUtcOffset(hours{2});
    Notifications& schedule = Start();
    schedule.CreateNotification(DateTimeText::Parse("2026-12-24 09:00:00"), "text", 4);
    // Nine o'clock local time, two hours ahead of UTC, is due at 07:00 UTC.
    const sys_seconds sevenUtc = sys_seconds{sys_days{2026y / December / 24}} + hours{7};
    EXPECT_EQ(Reminders::Current().List()[0].dueMillis,
              duration_cast<milliseconds>(sevenUtc.time_since_epoch()).count());
}

TEST_F(NotificationsTest, StartClearsTheGamesRemindersAndReadsACorruptListAsEmpty) {
    for (int id : {0, 1, 2, 3, 4, 5}) {
        platform::notify::Reminder r;
        r.id = id;
        r.dueMillis = Millis("2027-01-01 10:00:00");
        Reminders::Current().Schedule(r);
    }
    // The stored id is text where a number belongs. It has to be in place before Start, because
    // the component reads the list as it starts and writes back an empty one.
    platform::Prefs::Current().SetString("_NotificationsBase", "{\"notifications\":[{\"id\":\"x\"}]}");
    Start();
    std::vector<int> left;
    for (const auto& r : Reminders::Current().List())
        left.push_back(r.id);
    // Starting clears the reminders with ids 0 to 2 and leaves the others, so ids from 3 up
    // survive a restart.
    EXPECT_EQ(left, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(platform::Prefs::Current().GetString("_NotificationsBase"), "{\"notifications\":[]}");
    EXPECT_TRUE(NotificationsPrefs::FromJson("not json").notifications.empty());
}

TEST_F(NotificationsTest, TheFuelReminderCountsTheUnitInProgress) {
    At("2026-12-23 12:00:00");
    struct Case {
        int fuel;
        const char* lastRefill;
        std::optional<std::string> expected;
    } cases[] = {
        // 12 units missing, 10 minutes each, the current one 5 minutes in (65 minutes since the last tick).
        {3, "2026-12-23 10:55:00", "2026-12-23 13:55:00"},
        {3, "", "2026-12-23 14:00:00"},
        // Three days ago: whole periods aside, 0 minutes into the current unit.
        {14, "2026-12-20 12:00:00", "2026-12-23 12:10:00"},
        {15, "", std::nullopt},
    };
    for (const Case& c : cases) {
        // A tank of 15 gains one unit every 10 minutes. With 3 units, 120 minutes are missing; 65
        // minutes since the last refill leave a remainder of 5, so 115 remain and the tank is full
        // at 13:55. An empty refill text counts no progress, and a full tank gives no time.
        const auto fire = Notifications::FuelFullTime(c.fuel, 15, 10, c.lastRefill);
        ASSERT_EQ(fire.has_value(), c.expected.has_value()) << c.fuel;
        if (fire) {
            EXPECT_EQ(DateTimeText::Format(*fire), *c.expected) << c.lastRefill;
        }
    }
}

TEST_F(NotificationsTest, WithoutTheBasicChannelNothingIsScheduled) {
    Notifications& schedule = Start();
    // The second entry is the basic channel. The reminder is dropped without it and is not moved
    // to another channel.
    schedule.channels.erase(schedule.channels.begin() + 1);
    schedule.CreateNotification(DateTimeText::Parse("2027-01-01 10:00:00"), "text", 4);
    EXPECT_TRUE(Reminders::Current().List().empty());
    EXPECT_EQ(schedule.GetChannel("nope"), nullptr);
}

}  // namespace
}  // namespace servicestest
